#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace isles {

// Named meshes, each made once on first use and shared. Built in: "cube" (1 unit), "sphere"
// (diameter 1), "cylinder" and "capsule" (diameter 1, height 2), "cone" (base diameter 1, height 1,
// apex up), "plane" (10 by 10 on the ground, facing up) and "quad" (1 by 1 upright, facing -z),
// all centred on the origin. The game adds its models under names of their own.
class MeshLibrary {
public:
    using Maker = std::function<std::shared_ptr<const Mesh>()>;

    // The mesh of that name, or nullptr.
    static std::shared_ptr<const Mesh> Get(const std::string& name);
    // Adds a mesh made on first use; false (logged) when the name is taken.
    static bool Register(const std::string& name, Maker maker);
    static std::vector<std::string> Names();
};

}  // namespace isles
