#include "engine/assets/SceneHotReload.h"

#include <fmt/ranges.h>

#include "engine/assets/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace isles {

SceneHotReload::SceneHotReload(ContentLibrary& library, float intervalSeconds)
    : _library(library), _interval(intervalSeconds) {}

void SceneHotReload::LateFrameStep(World& world) {
    _sinceLastPoll += world.GetTime().unscaledDeltaTime;
    if (_sinceLastPoll + 1e-6f < _interval) {
        return;
    }
    _sinceLastPoll = 0.0f;
    Poll(world);
}

bool SceneHotReload::Poll(World& world) {
    Scene* active = world.ActiveScene();
    if (!active || world.Scenes().HasPendingLoad()) {
        return false;
    }
    std::string file = _library.BuildFile(active->BuildIndex());
    if (file.empty()) {
        return false;
    }
    // The time of the last attempt counts, good or bad: a broken file is not retried until it
    // changes again.
    std::vector<std::string> changed = _library.ChangedFiles(file);
    if (changed.empty()) {
        return false;
    }
    Log::Info("{} changed; reloading scene '{}'.", fmt::join(changed, ", "), active->Name());
    _library.Forget(changed);
    world.Scenes().ReloadScene(active->BuildIndex());
    return true;
}

bool EnableHotReload(World& world, float intervalSeconds) {
    ContentLibrary* library = world.GetSystem<ContentLibrary>();
    if (!library) {
        Log::Error("Hot reload needs a content folder: call UseContent first.");
        return false;
    }
    if (!world.GetSystem<SceneHotReload>()) {
        world.AddSystem(std::make_unique<SceneHotReload>(*library, intervalSeconds));
    }
    return true;
}

}  // namespace isles
