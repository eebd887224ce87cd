#include "app/GameHost.h"

#include "app/InterfacePointer.h"
#include "app/SceneLoadRecorder.h"
#include "engine/ContentSetup.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/SceneHotReload.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/EventSystem.h"
#include "framework/signals/SignalBus.h"
#include "game/GameClasses.h"
#include "game/autoplay/Autoplay.h"

namespace isles {

std::filesystem::path DefaultContentDir() {
    return ISLES_CONTENT_DIR;
}

GameHost::GameHost(World& world) : _world(world) {
    RegisterGameClasses();
    _world.AddSystem(std::make_unique<SceneLoadRecorder>());
    // The engine's systems are set up front, so none is first added from inside another's step.
    Input::Of(_world);
    PhysicsWorld::Of(_world);
    TweenEngine::Of(_world);
    _world.AddSystem(std::make_unique<EventSystem>(_world));
    _world.AddSystem(std::make_unique<InterfacePointer>());
    // Fired signals go to the events file; without one, the bus does no extra work.
    SignalBus::SetObserver(EventLog::IsOpen()
                               ? SignalObserver([](std::string_view type, const nlohmann::json& fields) {
                                     EventLog::Write("signal", std::string(type), fields);
                                 })
                               : SignalObserver());
}

int GameHost::SceneIndex(const std::string& scene) {
    std::string file = scene.ends_with(".json") ? scene : scene + ".json";
    ContentLibrary& library = *_world.GetSystem<ContentLibrary>();
    for (int i = 0; i < _world.Scenes().SceneCount(); ++i) {
        if (library.BuildFile(i) == file) {
            return i;
        }
    }
    // A scene the build list does not name plays as if listed last.
    ContentErrors errors;
    std::optional<SceneEntry> entry = library.ListScene(file, errors);
    if (!entry) {
        errors.LogAll();
        return -1;
    }
    return _world.Scenes().AddScene(std::move(*entry));
}

bool GameHost::Start(const HostOptions& options) {
    if (!options.inputPath.empty()) {
        Result<InputScript> script = InputScript::Load(options.inputPath);
        if (!script) {
            Log::Error("{}", script.Message());
            return false;
        }
        Input::Of(_world).Play(std::move(script).Value());
    }
    if (options.autoplay) {
        _world.AddSystem(std::make_unique<Autoplay>());
    }
    PlayerPrefs::Use(OpenPrefsFile(options.prefsPath.empty() ? DefaultPrefsPath() : options.prefsPath));
    // The events file tells which changes had reached the preferences file, for runs that are
    // cut short (a kill) and checked afterwards.
    PlayerPrefs::Store().OnStored([](const std::string& key, const std::optional<PrefValue>& value) {
        nlohmann::json fields = nlohmann::json::object();
        if (value) {
            std::visit([&](const auto& stored) { fields["value"] = stored; }, *value);
        }
        EventLog::Write("prefs", key, fields);
    });
    if (!PlayContent(_world, options.contentDir)) {
        return false;
    }
    if (options.watch && !EnableHotReload(_world)) {
        return false;
    }
    int index = options.level < 0 ? 0 : options.level;
    if (!options.scene.empty()) {
        index = SceneIndex(options.scene);
        if (index < 0) {
            return false;
        }
    }
    if (index >= _world.Scenes().SceneCount()) {
        Log::Error("There is no scene with build index {}; the build list has {} (0-{}).", index,
                   _world.Scenes().SceneCount(), _world.Scenes().SceneCount() - 1);
        return false;
    }
    return _world.Scenes().LoadSceneNow(index);
}

}  // namespace isles
