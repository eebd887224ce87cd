#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace isles {

// The built-in procedural meshes, made once and shared: "cube" (1 unit), "sphere" (diameter 1),
// "cylinder" and "capsule" (diameter 1, height 2), "cone" (base diameter 1, height 1, apex up),
// "plane" (10 by 10 on the ground, facing up) and "quad" (1 by 1 upright, facing -z). All are
// centred on the origin.
class MeshLibrary {
public:
    // The mesh of that name, or nullptr.
    static std::shared_ptr<const Mesh> Get(const std::string& name);
    static const std::vector<std::string>& Names();
};

}  // namespace isles
