#pragma once

namespace isles {

class Material;

// Switches materials of the standard lit shader between its render modes.
class ShaderExtensionMethods final {
public:
    ShaderExtensionMethods() = delete;

    // The standard shader's render modes.
    enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    // Sets the mode's blend factors, depth writes, alpha keywords and render queue on the material:
    //   Opaque: one/zero, depth writes, no alpha keyword, the shader's queue;
    //   Cutout: one/zero, depth writes, alpha test, queue 2450;
    //   Fade: source alpha/one minus source alpha, no depth writes, alpha blend, queue 3000;
    //   Transparent: one/one minus source alpha, no depth writes, premultiplied alpha, queue 3000.
    // A value outside the enumeration changes nothing.
    static void ChangeRenderMode(Material& material, BlendMode blendMode);
};

}  // namespace isles
