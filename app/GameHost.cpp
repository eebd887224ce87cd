#include "app/GameHost.h"

#include "app/InterfacePointer.h"
#include "app/SceneLoadRecorder.h"
#include "engine/ContentSetup.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/SceneHotReload.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventLog.h"
#include "engine/prefs/MemoryPrefsStore.h"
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
    // Fired signals go to the events file; without one, the bus does no extra work.
    SignalBus::SetObserver(EventLog::IsOpen()
                               ? SignalObserver([](std::string_view type, const nlohmann::json& fields) {
                                     EventLog::Write("signal", std::string(type), fields);
                                 })
                               : SignalObserver());
    InputScript script;
    if (!options.inputPath.empty()) {
        Result<InputScript> loaded = InputScript::Load(options.inputPath);
        if (!loaded) {
            Log::Error("{}", loaded.Message());
            return false;
        }
        script = std::move(loaded).Value();
    }
    _recordedFrames = script.Frames;
    std::uint64_t seed = options.seed.value_or(script.Seed.value_or(1));
    Random::Global().SetSeed(seed);
    if (options.prefsPath.empty() && script.Prefs) {
        // A recorded session starts from the progress it was played with, kept apart from the
        // player's own.
        PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
        for (const auto& [key, value] : script.Prefs->items()) {
            if (value.is_string()) {
                PlayerPrefs::SetString(key, value.get<std::string>());
            } else if (value.is_number_integer()) {
                PlayerPrefs::SetInt(key, value.get<int>());
            } else {
                PlayerPrefs::SetFloat(key, value.get<float>());
            }
        }
    } else {
        PlayerPrefs::Use(OpenPrefsFile(options.prefsPath.empty() ? DefaultPrefsPath() : options.prefsPath));
    }
    // The events file tells which changes had reached the preferences file, for runs that are
    // cut short (a kill) and checked afterwards.
    PlayerPrefs::Store().OnStored([](const std::string& key, const std::optional<PrefValue>& value) {
        nlohmann::json fields = nlohmann::json::object();
        if (value) {
            std::visit([&](const auto& stored) { fields["value"] = stored; }, *value);
        }
        EventLog::Write("prefs", key, fields);
    });
    bool startGiven = options.level >= 0 || !options.scene.empty();
    int level = startGiven ? options.level : script.Level.value_or(-1);
    std::string scene = startGiven ? options.scene : script.Scene.value_or("");
    if (!options.inputPath.empty()) {
        Input::Of(_world).Play(std::move(script));
    }
    if (options.autoplay) {
        _world.AddSystem(std::make_unique<Autoplay>());
    }
    if (!PlayContent(_world, options.contentDir)) {
        return false;
    }
    if (options.watch && !EnableHotReload(_world)) {
        return false;
    }
    int index = level < 0 ? 0 : level;
    if (!scene.empty()) {
        index = SceneIndex(scene);
        if (index < 0) {
            return false;
        }
    }
    if (index >= _world.Scenes().SceneCount()) {
        Log::Error("There is no scene with build index {}; the build list has {} (0-{}).", index,
                   _world.Scenes().SceneCount(), _world.Scenes().SceneCount() - 1);
        return false;
    }
    if (!options.recordPath.empty()) {
        nlohmann::ordered_json start = {{"seed", seed}};
        if (scene.empty()) {
            start["level"] = index;
        } else {
            start["scene"] = scene;
        }
        start["prefs"] = PlayerPrefs::Store().ToJson();
        Input& input = Input::Of(_world);
        std::string error;
        auto recorder =
            InputRecorder::Open(options.recordPath, input.ScreenWidth(), input.ScreenHeight(), start, error);
        if (!recorder) {
            Log::Error("{}", error);
            return false;
        }
        input.Record(std::move(recorder));
    }
    return _world.Scenes().LoadSceneNow(index);
}

}  // namespace isles
