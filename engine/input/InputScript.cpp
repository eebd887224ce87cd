#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "engine/core/JsonFile.h"
#include "engine/input/Input.h"
#include "engine/input/KeyName.h"

namespace isles {

namespace {

using nlohmann::json;

// Thrown inside the reader only, with the JSON path of what is wrong.
struct ScriptError {
    std::string path;
    std::string what;
};

// Reads and checks one timeline, event by event, keeping the pointer's and the keys' state so
// that impossible sequences (a release without a press) are caught before the run.
class ScriptReader {
public:
    InputScript Read(const json& root) {
        if (!root.is_object()) {
            throw ScriptError{"", "expected an object with \"events\""};
        }
        static const std::set<std::string> kFields = {"screen", "events", "seed",  "level",
                                                      "scene",  "prefs",  "frames"};
        for (const auto& [name, value] : root.items()) {
            if (!kFields.contains(name)) {
                throw ScriptError{name,
                                  "unknown field (expected \"screen\", \"events\", \"seed\", "
                                  "\"level\", \"scene\", \"prefs\" or \"frames\")"};
            }
        }
        if (root.contains("screen")) {
            ReadScreen(root["screen"]);
        }
        ReadStart(root);
        if (!root.contains("events")) {
            throw ScriptError{"", "missing \"events\""};
        }
        const json& events = root["events"];
        if (!events.is_array()) {
            throw ScriptError{"events", "expected an array of events"};
        }
        for (std::size_t i = 0; i < events.size(); ++i) {
            ReadEvent(events[i], fmt::format("events[{}]", i));
        }
        return std::move(_script);
    }

private:
    void ReadScreen(const json& screen) {
        if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() ||
            !screen[1].is_number_integer() || screen[0].get<long long>() <= 0 ||
            screen[1].get<long long>() <= 0) {
            throw ScriptError{"screen", "expected [width, height] in whole pixels above 0"};
        }
        _script.Screen = {screen[0].get<int>(), screen[1].get<int>()};
    }

    // A whole number from 0 to max.
    static long long Whole(const json& value, const std::string& path, long long max) {
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            throw ScriptError{path, fmt::format("expected a whole number from 0 to {}", max)};
        }
        return value.get<long long>();
    }

    // The fields that say how a recorded run started and how long it lasted.
    void ReadStart(const json& root) {
        if (root.contains("seed")) {
            const json& seed = root["seed"];
            if (!seed.is_number_unsigned()) {
                throw ScriptError{"seed", "expected a whole number of 0 or more"};
            }
            _script.Seed = seed.get<std::uint64_t>();
        }
        if (root.contains("level") && root.contains("scene")) {
            throw ScriptError{"scene", "a script starts in a \"level\" or a \"scene\", not both"};
        }
        if (root.contains("level")) {
            _script.Level = static_cast<int>(Whole(root["level"], "level", std::numeric_limits<int>::max()));
        }
        if (root.contains("scene")) {
            if (!root["scene"].is_string() || root["scene"].get<std::string>().empty()) {
                throw ScriptError{"scene", "expected the name of a scene file such as \"Level1\""};
            }
            _script.Scene = root["scene"].get<std::string>();
        }
        if (root.contains("prefs")) {
            const json& prefs = root["prefs"];
            if (!prefs.is_object()) {
                throw ScriptError{"prefs", "expected an object of preference keys"};
            }
            for (const auto& [key, value] : prefs.items()) {
                // Whole numbers are integer preferences, which hold 32 bits.
                constexpr long long kLow = std::numeric_limits<int>::min();
                constexpr long long kHigh = std::numeric_limits<int>::max();
                bool fits = !value.is_number_integer() ||
                            (value.is_number_unsigned()
                                 ? value.get<std::uint64_t>() <= kHigh
                                 : value.get<long long>() >= kLow && value.get<long long>() <= kHigh);
                if ((!value.is_number() && !value.is_string()) || !fits) {
                    throw ScriptError{"prefs." + key, "expected a 32-bit whole number, a number or a string"};
                }
            }
            _script.Prefs = prefs;
        }
        if (root.contains("frames")) {
            _script.Frames = Whole(root["frames"], "frames", std::numeric_limits<long long>::max());
        }
    }

    static double Number(const json& object, const std::string& field, const std::string& path) {
        if (!object.contains(field)) {
            throw ScriptError{path, fmt::format("missing \"{}\"", field)};
        }
        if (!object[field].is_number()) {
            throw ScriptError{path + "." + field, "expected a number"};
        }
        return object[field].get<double>();
    }

    // A position on the screen the run will have: the script's own, else the default one. Keeping
    // to it also keeps every position a finite float.
    Vec2 Point(double x, double y, const std::string& path) const {
        auto [width, height] =
            _script.Screen.value_or(std::pair{Input::kDefaultScreenWidth, Input::kDefaultScreenHeight});
        if (!(x >= 0 && y >= 0 && x <= width && y <= height)) {
            throw ScriptError{path, fmt::format("({}, {}) is outside the {}x{} screen", x, y, width, height)};
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    Vec2 PointFields(const json& event, const std::string& path) const {
        double x = Number(event, "x", path);
        double y = Number(event, "y", path);
        return Point(x, y, path);
    }

    void Allow(const json& event, std::initializer_list<const char*> fields, const std::string& path) const {
        for (const auto& [name, value] : event.items()) {
            if (std::find(fields.begin(), fields.end(), name) == fields.end()) {
                throw ScriptError{path + "." + name, "unknown field for this kind of event"};
            }
        }
    }

    void Add(double time, InputEvent event) { _script.Events.push_back({time, std::move(event)}); }

    void ReadEvent(const json& event, const std::string& path) {
        if (!event.is_object()) {
            throw ScriptError{path, "expected an object"};
        }
        double time = Number(event, "t", path);
        if (time < 0) {
            throw ScriptError{path + ".t", "a time cannot be negative"};
        }
        if (time < _lastTime) {
            throw ScriptError{path + ".t",
                              fmt::format("{} comes before the previous event's time {}; events must be "
                                          "in time order",
                                          time, _lastTime)};
        }
        _lastTime = time;
        int kinds = event.contains("pointer") + event.contains("tap") + event.contains("key");
        if (kinds != 1) {
            throw ScriptError{path, "expected exactly one of \"pointer\", \"tap\" or \"key\""};
        }
        if (event.contains("pointer")) {
            ReadPointer(event, time, path);
        } else if (event.contains("tap")) {
            ReadTap(event, time, path);
        } else {
            ReadKey(event, time, path);
        }
    }

    void ReadPointer(const json& event, double time, const std::string& path) {
        const json& action = event["pointer"];
        std::string name = action.is_string() ? action.get<std::string>() : "";
        if (name == "down" || name == "move") {
            Allow(event, {"t", "pointer", "x", "y"}, path);
            Vec2 at = PointFields(event, path);
            if (name == "down") {
                if (_pointerDownAt) {
                    throw ScriptError{path,
                                      fmt::format("the pointer is already down (since {})", *_pointerDownAt)};
                }
                _pointerDownAt = path;
                Add(time, InputEvent::Down(at));
            } else {
                Add(time, InputEvent::Move(at));
            }
        } else if (name == "up") {
            Allow(event, {"t", "pointer", "x", "y"}, path);
            if (!_pointerDownAt) {
                throw ScriptError{path, "the pointer is not down"};
            }
            _pointerDownAt.reset();
            bool hasPoint = event.contains("x") || event.contains("y");
            Add(time, hasPoint ? InputEvent::Up(PointFields(event, path)) : InputEvent::Up());
        } else {
            throw ScriptError{path + ".pointer", "expected \"down\", \"move\" or \"up\""};
        }
    }

    void ReadTap(const json& event, double time, const std::string& path) {
        Allow(event, {"t", "tap"}, path);
        const json& tap = event["tap"];
        if (!tap.is_array() || tap.size() != 2 || !tap[0].is_number() || !tap[1].is_number()) {
            throw ScriptError{path + ".tap", "expected [x, y] in pixels"};
        }
        if (_pointerDownAt) {
            throw ScriptError{path, fmt::format("the pointer is already down (since {})", *_pointerDownAt)};
        }
        Vec2 at = Point(tap[0].get<double>(), tap[1].get<double>(), path + ".tap");
        Add(time, InputEvent::Down(at));
        Add(time, InputEvent::Up(at));
    }

    void ReadKey(const json& event, double time, const std::string& path) {
        Allow(event, {"t", "key", "action"}, path);
        if (!event["key"].is_string()) {
            throw ScriptError{path + ".key", "expected a key name such as \"K\" or \"Space\""};
        }
        std::optional<std::string> key = CanonicalKeyName(event["key"].get<std::string>());
        if (!key) {
            throw ScriptError{path + ".key",
                              fmt::format("unknown key name \"{}\"", event["key"].get<std::string>())};
        }
        std::string action = "press";
        if (event.contains("action")) {
            action = event["action"].is_string() ? event["action"].get<std::string>() : "";
        }
        bool held = _heldKeys.contains(*key);
        if (action == "press" || action == "down") {
            if (held) {
                throw ScriptError{path, fmt::format("key \"{}\" is already down", *key)};
            }
            Add(time, InputEvent::KeyDown(*key));
            if (action == "press") {
                Add(time, InputEvent::KeyUp(*key));
            } else {
                _heldKeys.insert(*key);
            }
        } else if (action == "up") {
            if (!held) {
                throw ScriptError{path, fmt::format("key \"{}\" is not down", *key)};
            }
            _heldKeys.erase(*key);
            Add(time, InputEvent::KeyUp(*key));
        } else {
            throw ScriptError{path + ".action", "expected \"press\", \"down\" or \"up\""};
        }
    }

    InputScript _script;
    double _lastTime = 0.0;
    std::optional<std::string> _pointerDownAt;
    std::set<std::string> _heldKeys;
};

}  // namespace

Result<InputScript> InputScript::Parse(const json& root, const std::string& source) {
    try {
        return ScriptReader().Read(root);
    } catch (const ScriptError& failure) {
        return Problem{source, failure.path, failure.what};
    } catch (const json::exception& failure) {
        return Problem{source, "", failure.what()};
    }
}

Result<InputScript> InputScript::Load(const std::filesystem::path& file) {
    Result<json> root = ReadJsonDocument(file, file.string());
    if (!root) {
        return root.Problems();
    }
    return Parse(*root, file.string());
}

}  // namespace isles
