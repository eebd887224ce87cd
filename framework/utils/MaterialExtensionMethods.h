#pragma once

namespace isles {

class Material;

// Small changes to a material's values.
class MaterialExtensionMethods final {
public:
    MaterialExtensionMethods() = delete;

    // The main colour keeps red, green and blue; its alpha becomes max(alpha, 0) (no upper limit).
    static void SetAlpha(Material& material, float alpha);
};

}  // namespace isles
