#pragma once

#include "engine/core/World.h"

namespace isles {

// Writes a "scene" event for every scene that becomes active; a hot reload of the scene is marked
// "reload": true, so that it is not read as a new visit.
class SceneLoadRecorder final : public WorldSystem {
public:
    void SceneLoaded(World& world, Scene& scene) override;
};

}  // namespace isles
