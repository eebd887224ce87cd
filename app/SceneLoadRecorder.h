#pragma once

#include "engine/core/World.h"

namespace isles {

// Writes a "scene" event for every scene that becomes active.
class SceneLoadRecorder final : public WorldSystem {
public:
    void SceneLoaded(World& world, Scene& scene) override;
};

}  // namespace isles
