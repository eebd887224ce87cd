#include "app/GameHost.h"

#include "app/SceneLoadRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/GameClasses.h"

namespace isles {

GameHost::GameHost(World& world) : _world(world) {
    RegisterGameClasses();
    _world.AddSystem(std::make_unique<SceneLoadRecorder>());
}

bool GameHost::Start(int buildIndex) {
    // Until the content folder provides scenes, the build list holds one scene with a system object.
    _world.Scenes().SetBuildList({{"Boot", [](Scene& scene) {
                                       scene.CreateObject("System");
                                       return true;
                                   }}});
    int index = buildIndex < 0 ? 0 : buildIndex;
    if (index >= _world.Scenes().SceneCount()) {
        Log::Error("There is no scene with build index {}; the build list has {}.", index,
                   _world.Scenes().SceneCount());
        return false;
    }
    return _world.Scenes().LoadSceneNow(index);
}

}  // namespace isles
