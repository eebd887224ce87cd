#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/fx/Material.h"

namespace isles {

// Base of everything drawn on an object: its materials and where it is in the world. Materials
// are shared with every renderer given the same ones; GetMaterial hands out a copy of this
// renderer's own, so that changing it reaches no other renderer.
class Renderer : public Component {
public:
    static void Describe(ClassInfo<Renderer>& c);

    Renderer() = default;
    // A copy shares the original's materials, its own copies included, until it asks for its own.
    Renderer(const Renderer& other);

    // The materials as given, one per part of the mesh (shared with others).
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or nullptr.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The first material as this renderer's own: copied from the shared one the first time it is
    // asked for. nullptr when the renderer has no material.
    std::shared_ptr<Material> GetMaterial();
    // Gives the renderer a material of its own (used as it is, not copied).
    void SetMaterial(std::shared_ptr<Material> material);
    // Every material as this renderer's own.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    // The box the renderer's drawing fills in the world.
    virtual Bounds WorldBounds() const = 0;

private:
    std::shared_ptr<Material> OwnMaterial(std::size_t slot);

    std::vector<std::shared_ptr<Material>> _materials;
    // Which slots hold this renderer's own copy.
    std::vector<bool> _owned;
};

}  // namespace isles
