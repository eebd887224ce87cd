#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace isles {

SceneManager::SceneManager(World& world) : _world(world) {}

SceneManager::~SceneManager() {
    UnloadActive();
}

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) {
    _entries = std::move(entries);
}

int SceneManager::AddScene(SceneEntry entry) {
    _entries.push_back(std::move(entry));
    return SceneCount() - 1;
}

const SceneEntry* SceneManager::Entry(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        return nullptr;
    }
    return &_entries[static_cast<std::size_t>(buildIndex)];
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Entry(buildIndex)) {
        Log::Error("Scene with build index {} cannot be loaded: the build list has {} scenes (0-{}).",
                   buildIndex, SceneCount(), SceneCount() - 1);
        NoteFailedLoad(fmt::format("build index {}", buildIndex));
        return;
    }
    _pending = buildIndex;
    _pendingReload = false;
}

void SceneManager::ReloadScene(int buildIndex) {
    LoadScene(buildIndex);
    _pendingReload = _pending == buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{}' cannot be loaded: it is not in the build list.", name);
        NoteFailedLoad(name);
        return;
    }
    _pending = index;
    _pendingReload = false;
}

bool SceneManager::ApplyPendingLoad() {
    if (_pending < 0) {
        return false;
    }
    int index = _pending;
    bool reload = _pendingReload;
    _pending = -1;
    _pendingReload = false;
    return Load(index, reload);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    return Load(buildIndex, false);
}

bool SceneManager::Load(int buildIndex, bool reload) {
    const SceneEntry* entry = Entry(buildIndex);
    if (!entry) {
        Log::Error("Scene with build index {} cannot be loaded: the build list has {} scenes.", buildIndex,
                   SceneCount());
        NoteFailedLoad(fmt::format("build index {}", buildIndex));
        return false;
    }
    // The new scene is built aside first, so that a scene that fails to build leaves the
    // running one in place.
    auto next = std::make_unique<Scene>(_world, entry->name, buildIndex, false);
    next->_reload = reload;
    bool built = false;
    try {
        built = entry->build ? entry->build(*next) : false;
    } catch (const std::exception& error) {
        Log::Error("Scene '{}' failed to build: {}", entry->name, error.what());
    } catch (...) {
        Log::Error("Scene '{}' failed to build with an unknown error", entry->name);
    }
    if (!built) {
        Log::Error("Scene '{}' (build index {}) was not loaded; the running scene stays.", entry->name,
                   buildIndex);
        NoteFailedLoad(entry->name);
        return false;
    }
    return Replace(std::move(next));
}

Scene& SceneManager::CreateEmptyScene(const std::string& name) {
    Replace(std::make_unique<Scene>(_world, name, -1, false));
    return *_active;
}

bool SceneManager::Replace(std::unique_ptr<Scene> next) {
    UnloadActive();
    _active = std::move(next);
    _active->GoLive();
    _world.NotifySceneLoaded(*_active);
    return true;
}

void SceneManager::NoteFailedLoad(const std::string& scene) {
    if (_firstFailedLoad.empty()) {
        _firstFailedLoad = scene;
    }
}

void SceneManager::UnloadActive() {
    if (!_active) {
        return;
    }
    _world.NotifySceneUnloading(*_active);
    _active->DestroyAll();
    _active.reset();
}

}  // namespace isles
