#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace isles {

// Lookups over the active scene.
class SceneObjectUtils {
public:
    // Every component of class T or a subclass on active objects of the active scene: roots in
    // scene order, each with its active descendants in hierarchy order.
    template <typename T>
    static std::vector<T*> Find() {
        World* world = World::Current();
        Scene* scene = world ? world->ActiveScene() : nullptr;
        return scene ? scene->FindObjectsOfType<T>() : std::vector<T*>{};
    }
};

}  // namespace isles
