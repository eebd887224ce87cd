#pragma once

#include "engine/render/Renderer.h"

namespace isles {

// Draws the mesh of the MeshFilter on its object with its materials, lit by the sun.
class MeshRenderer final : public Renderer {
public:
    static void Describe(ClassInfo<MeshRenderer>& c);

    bool CastsShadows() const { return _castShadows; }
    void SetCastsShadows(bool cast) { _castShadows = cast; }

    // The mesh's box carried into the world; a point at the object when there is no mesh.
    Bounds WorldBounds() const override;

private:
    bool _castShadows = true;
};

}  // namespace isles
