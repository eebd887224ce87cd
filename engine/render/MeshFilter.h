#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace isles {

// Holds the mesh its object's renderer draws; the mesh can be swapped at any time.
class MeshFilter final : public Component {
public:
    static void Describe(ClassInfo<MeshFilter>& c);

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<const Mesh> _mesh;
};

}  // namespace isles
