#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "framework/flow/SystemObject.h"
#include "tests/support/TestWorld.h"

namespace isles::testing {

// Fills a level scene; system is the scene's system object, already in place.
using LevelBuilder = std::function<void(Scene& scene, GameObject& system)>;

// A build-list scene entry whose scene holds a system object (built first) and what build adds.
inline SceneEntry LevelEntry(std::string name, LevelBuilder build) {
    return SceneEntry{std::move(name), [build = std::move(build)](Scene& scene) {
                          GameObject* system = CreateSystemObject(scene);
                          build(scene, *system);
                          return true;
                      }};
}

// Loads a one-scene build list at once, as a level is loaded: every object is in place before any
// component is created, and the container starts in the next frame.
inline void LoadLevel(TestWorld& t, LevelBuilder build) {
    t.world.Scenes().SetBuildList({LevelEntry("Level", std::move(build))});
    t.world.Scenes().LoadSceneNow(0);
}

}  // namespace isles::testing
