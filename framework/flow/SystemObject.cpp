#include "framework/flow/SystemObject.h"

#include "engine/core/Scene.h"
#include "framework/di/MonoDI.h"
#include "framework/flow/SceneProgression.h"
#include "framework/runtime/TimeServiceMono.h"
#include "framework/runtime/WaitSystem.h"

namespace isles {

GameObject* CreateSystemObject(Scene& scene) {
    GameObject* system = scene.CreateObject("SystemObject");
    system->AddComponent<MonoDI>();
    system->AddComponent<WaitSystem>();
    system->AddComponent<TimeServiceMono>();
    system->AddComponent<SceneProgression>();
    return system;
}

}  // namespace isles
