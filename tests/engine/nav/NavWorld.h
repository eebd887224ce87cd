#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

namespace isles::testing {

// A static solid box centred at centre, on layer 0.
inline GameObject* StaticBox(Scene& scene, const std::string& name, Vec3 centre, Vec3 size) {
    GameObject* object = scene.CreateObject(name);
    object->GetTransform()->SetPosition(centre);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

// A flat island of the given size whose ground top is at y = 0.
inline GameObject* Island(Scene& scene, const std::string& name, Vec3 centre, float width, float depth) {
    return StaticBox(scene, name, {centre.x, -0.5f, centre.z}, {width, 1.0f, depth});
}

// Loads scenes through the build list, as a level is loaded: every object is in place before
// any component is created.
inline void LoadScene(TestWorld& t, const std::string& name, std::function<void(Scene&)> build) {
    t.world.Scenes().SetBuildList({SceneEntry{name, [build](Scene& scene) {
                                                  build(scene);
                                                  return true;
                                              }}});
    t.world.Scenes().LoadSceneNow(0);
}

}  // namespace isles::testing
