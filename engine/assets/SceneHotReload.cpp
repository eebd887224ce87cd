#include "engine/assets/SceneHotReload.h"

#include <filesystem>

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
    std::optional<std::filesystem::file_time_type> readTime = _library.LastReadTime(file);
    std::error_code error;
    auto current = std::filesystem::last_write_time(_library.ContentDir() / "scenes" / file, error);
    if (!readTime || error || current == *readTime) {
        return false;
    }
    Log::Info("scenes/{} changed; reloading scene '{}'.", file, active->Name());
    world.Scenes().LoadScene(active->BuildIndex());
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
