#include "engine/anim/AnimatorControllerParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>

#include "engine/core/JsonFile.h"
#include "engine/core/JsonPath.h"

namespace isles {

namespace {

using nlohmann::json;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Walks one document, collecting every fault rather than stopping at the first.
class Parser {
public:
    explicit Parser(std::string fileName) : _fileName(std::move(fileName)) {}

    Result<std::shared_ptr<const AnimatorController>> Parse(const json& root) {
        auto controller = std::make_shared<AnimatorController>();
        controller->name = std::filesystem::path(_fileName).stem().string();
        if (!root.is_object()) {
            Error("", "expected an object with \"parameters\", \"states\" and \"transitions\"");
            return Finish(nullptr);
        }
        CheckKeys(root, "", {"parameters", "states", "transitions", "defaultState"});
        _controller = controller.get();
        ReadParameters(root);
        ReadStates(root);
        ReadTransitions(root);
        ReadDefaultState(root);
        controller->Index();
        return Finish(std::move(controller));
    }

    void Error(const std::string& path, const std::string& fault) {
        _problems.push_back({_fileName, path, fault});
    }

    Result<std::shared_ptr<const AnimatorController>> Finish(
        std::shared_ptr<const AnimatorController> controller) {
        if (!_problems.empty()) {
            return std::move(_problems);
        }
        return controller;
    }

private:
    static std::string Path(const std::string& parent, const std::string& key) {
        return JsonPathKey(parent, key);
    }
    static std::string Path(const std::string& parent, std::size_t index) {
        return JsonPathIndex(parent, index);
    }

    void CheckKeys(const json& object, const std::string& path, std::initializer_list<const char*> allowed) {
        for (const auto& entry : object.items()) {
            const std::string& key = entry.key();
            bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
            if (!known) {
                std::string list;
                for (const char* a : allowed) {
                    list += list.empty() ? "" : ", ";
                    list += a;
                }
                Error(Path(path, key), fmt::format("unknown key '{}' (expected {})", key, list));
            }
        }
    }

    // The array under key, or nullptr (with an error when present but not an array).
    const json* Array(const json& object, const std::string& path, const char* key, bool required) {
        auto found = object.find(key);
        if (found == object.end()) {
            if (required) {
                Error(Path(path, key), "missing; expected a list");
            }
            return nullptr;
        }
        if (!found->is_array()) {
            Error(Path(path, key), "wrong type: expected a list");
            return nullptr;
        }
        return &*found;
    }

    bool String(const json& object, const std::string& path, const char* key, std::string& out) {
        auto found = object.find(key);
        if (found == object.end()) {
            Error(Path(path, key), "missing; expected a name");
            return false;
        }
        if (!found->is_string() || found->get<std::string>().empty()) {
            Error(Path(path, key), "wrong type: expected a non-empty string");
            return false;
        }
        out = found->get<std::string>();
        return true;
    }

    // Reads an optional number into out; false when present and not a number at least min.
    bool Number(const json& object, const std::string& path, const char* key, float min, float& out) {
        auto found = object.find(key);
        if (found == object.end()) {
            return true;
        }
        if (!found->is_number()) {
            Error(Path(path, key), "wrong type: expected a number");
            return false;
        }
        float value = found->get<float>();
        if (value < min) {
            Error(Path(path, key), fmt::format("{} is below the least allowed value {}", value, min));
            return false;
        }
        out = value;
        return true;
    }

    void Bool(const json& object, const std::string& path, const char* key, bool& out) {
        auto found = object.find(key);
        if (found == object.end()) {
            return;
        }
        if (!found->is_boolean()) {
            Error(Path(path, key), "wrong type: expected true or false");
            return;
        }
        out = found->get<bool>();
    }

    void ReadParameters(const json& root) {
        const json* list = Array(root, "", "parameters", false);
        if (!list) {
            return;
        }
        std::map<int, std::string> hashes;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            std::string path = Path("parameters", i);
            if (!item.is_object()) {
                Error(path, "wrong type: expected an object with \"name\" and \"type\"");
                continue;
            }
            CheckKeys(item, path, {"name", "type", "default"});
            AnimatorParameter parameter;
            if (!String(item, path, "name", parameter.name)) {
                continue;
            }
            std::string type;
            if (!String(item, path, "type", type)) {
                continue;
            }
            if (type == "float") {
                parameter.type = AnimatorParameterType::Float;
                Number(item, path, "default", -std::numeric_limits<float>::max(), parameter.defaultFloat);
            } else if (type == "bool") {
                parameter.type = AnimatorParameterType::Bool;
                Bool(item, path, "default", parameter.defaultBool);
            } else if (type == "trigger") {
                parameter.type = AnimatorParameterType::Trigger;
                if (item.contains("default")) {
                    Error(Path(path, "default"), "a trigger starts cleared and takes no default");
                }
            } else {
                Error(Path(path, "type"),
                      fmt::format("unknown type '{}' (expected float, bool or trigger)", type));
                continue;
            }
            parameter.nameHash = AnimatorNameHash(parameter.name);
            auto [existing, added] = hashes.emplace(parameter.nameHash, parameter.name);
            if (!added) {
                Error(Path(path, "name"),
                      existing->second == parameter.name
                          ? fmt::format("parameter '{}' is declared twice", parameter.name)
                          : fmt::format("parameter '{}' has the same hash as '{}'; rename one",
                                        parameter.name, existing->second));
                continue;
            }
            _controller->parameters.push_back(std::move(parameter));
        }
    }

    void ReadStates(const json& root) {
        const json* list = Array(root, "", "states", true);
        if (!list) {
            return;
        }
        if (list->empty()) {
            Error("states", "a controller needs at least one state");
        }
        std::map<int, std::string> hashes;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            std::string path = Path("states", i);
            if (!item.is_object()) {
                Error(path, "wrong type: expected an object with \"name\" and \"length\"");
                continue;
            }
            CheckKeys(item, path, {"name", "length", "speed", "loop", "blendParameter", "events"});
            AnimatorState state;
            if (!String(item, path, "name", state.name)) {
                continue;
            }
            if (!item.contains("length")) {
                Error(Path(path, "length"), "missing; expected the clip length in seconds");
            } else if (Number(item, path, "length", 0.0f, state.length) && state.length <= 0.0f) {
                Error(Path(path, "length"), "a clip length must be above 0 seconds");
            }
            Number(item, path, "speed", 0.0f, state.speed);
            Bool(item, path, "loop", state.loop);
            if (item.contains("blendParameter")) {
                std::string name;
                if (String(item, path, "blendParameter", name)) {
                    state.blendParameter =
                        ParameterOfType(name, AnimatorParameterType::Float, Path(path, "blendParameter"),
                                        "blend a state's poses");
                }
            }
            ReadEvents(item, path, state);
            state.nameHash = AnimatorNameHash(state.name);
            auto [existing, added] = hashes.emplace(state.nameHash, state.name);
            if (!added) {
                Error(Path(path, "name"),
                      existing->second == state.name
                          ? fmt::format("state '{}' is declared twice", state.name)
                          : fmt::format("state '{}' has the same hash as '{}'; rename one", state.name,
                                        existing->second));
                continue;
            }
            _controller->states.push_back(std::move(state));
        }
    }

    void ReadEvents(const json& item, const std::string& path, AnimatorState& state) {
        const json* list = Array(item, path, "events", false);
        if (!list) {
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            std::string eventPath = Path(Path(path, "events"), i);
            if (!entry.is_object()) {
                Error(eventPath, "wrong type: expected an object with \"time\" and \"method\"");
                continue;
            }
            CheckKeys(entry, eventPath, {"time", "method"});
            AnimationEvent event;
            if (!entry.contains("time")) {
                Error(Path(eventPath, "time"), "missing; expected a normalised time from 0 to 1");
                continue;
            }
            if (!Number(entry, eventPath, "time", 0.0f, event.time)) {
                continue;
            }
            if (event.time > 1.0f) {
                Error(Path(eventPath, "time"), fmt::format("{} is past the clip's end (1)", event.time));
                continue;
            }
            if (!String(entry, eventPath, "method", event.method)) {
                continue;
            }
            state.events.push_back(std::move(event));
        }
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    // Index of the named parameter when it exists and has the type; -1 with an error otherwise.
    int ParameterOfType(const std::string& name, AnimatorParameterType type, const std::string& path,
                        const char* purpose) {
        int index = FindParameter(name);
        if (index < 0) {
            Error(path, fmt::format("unknown parameter '{}'", name));
            return -1;
        }
        AnimatorParameterType actual = _controller->parameters[static_cast<std::size_t>(index)].type;
        if (actual != type) {
            Error(path, fmt::format("wrong type: '{}' is a {} parameter; only a {} can {}", name,
                                    TypeName(actual), TypeName(type), purpose));
            return -1;
        }
        return index;
    }

    int FindParameter(const std::string& name) const {
        const auto& parameters = _controller->parameters;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    int FindState(const json& object, const std::string& path, const char* key) {
        std::string name;
        if (!String(object, path, key, name)) {
            return -1;
        }
        const auto& states = _controller->states;
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        Error(Path(path, key), fmt::format("unknown state '{}'", name));
        return -1;
    }

    void ReadTransitions(const json& root) {
        const json* list = Array(root, "", "transitions", false);
        if (!list) {
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            std::string path = Path("transitions", i);
            if (!item.is_object()) {
                Error(path, "wrong type: expected an object with \"from\" (or \"anyState\") and \"to\"");
                continue;
            }
            CheckKeys(item, path, {"from", "anyState", "to", "conditions", "exitTime", "duration", "toSelf"});
            AnimatorTransition transition;
            bool ok = true;
            bool anyState = false;
            Bool(item, path, "anyState", anyState);
            if (anyState == item.contains("from")) {
                Error(path, "give either \"from\" (a state) or \"anyState\": true");
                ok = false;
            } else if (!anyState) {
                transition.from = FindState(item, path, "from");
                ok = transition.from >= 0;
            }
            transition.to = FindState(item, path, "to");
            ok = transition.to >= 0 && ok;
            if (item.contains("exitTime")) {
                float exitTime = 0.0f;
                ok = Number(item, path, "exitTime", 0.0f, exitTime) && ok;
                transition.exitTime = exitTime;
            }
            ok = Number(item, path, "duration", 0.0f, transition.duration) && ok;
            Bool(item, path, "toSelf", transition.toSelf);
            if (item.contains("toSelf") && !anyState) {
                Error(Path(path, "toSelf"),
                      "only a transition from any state can choose whether it restarts its "
                      "target; from a state, name the state in \"to\"");
                ok = false;
            }
            ok = ReadConditions(item, path, transition) && ok;
            if (ok && transition.conditions.empty() && !transition.exitTime) {
                Error(
                    path,
                    "a transition needs \"conditions\" or an \"exitTime\", or it would be taken every frame");
                ok = false;
            }
            if (!ok) {
                continue;
            }
            int index = static_cast<int>(_controller->transitions.size());
            if (anyState) {
                _controller->anyStateTransitions.push_back(index);
            } else {
                _controller->states[static_cast<std::size_t>(transition.from)].transitions.push_back(index);
            }
            _controller->transitions.push_back(std::move(transition));
        }
    }

    bool ReadConditions(const json& item, const std::string& path, AnimatorTransition& transition) {
        const json* list = Array(item, path, "conditions", false);
        if (!list) {
            return !item.contains("conditions");
        }
        bool ok = true;
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string conditionPath = Path(Path(path, "conditions"), i);
            AnimatorCondition condition;
            if (ReadCondition((*list)[i], conditionPath, condition)) {
                transition.conditions.push_back(condition);
            } else {
                ok = false;
            }
        }
        return ok;
    }

    bool ReadCondition(const json& item, const std::string& path, AnimatorCondition& condition) {
        if (!item.is_object()) {
            Error(path, "wrong type: expected an object with \"parameter\"");
            return false;
        }
        CheckKeys(item, path, {"parameter", "greater", "less", "equals"});
        std::string name;
        if (!String(item, path, "parameter", name)) {
            return false;
        }
        condition.parameter = FindParameter(name);
        if (condition.parameter < 0) {
            Error(Path(path, "parameter"), fmt::format("unknown parameter '{}'", name));
            return false;
        }
        AnimatorParameterType type =
            _controller->parameters[static_cast<std::size_t>(condition.parameter)].type;
        int comparisons = static_cast<int>(item.contains("greater")) +
                          static_cast<int>(item.contains("less")) + static_cast<int>(item.contains("equals"));
        if (comparisons > 1) {
            Error(path, "give at most one of \"greater\", \"less\" and \"equals\"");
            return false;
        }
        switch (type) {
            case AnimatorParameterType::Trigger:
                if (comparisons > 0) {
                    Error(path,
                          fmt::format("wrong type: '{}' is a trigger; a trigger condition names only the "
                                      "parameter",
                                      name));
                    return false;
                }
                condition.mode = AnimatorConditionMode::If;
                return true;
            case AnimatorParameterType::Bool: {
                if (item.contains("greater") || item.contains("less")) {
                    Error(path, fmt::format("wrong type: '{}' is a bool; compare it with \"equals\"", name));
                    return false;
                }
                bool wanted = true;
                if (item.contains("equals") && !item["equals"].is_boolean()) {
                    Error(Path(path, "equals"), "wrong type: expected true or false");
                    return false;
                }
                Bool(item, path, "equals", wanted);
                condition.mode = wanted ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
                return true;
            }
            case AnimatorParameterType::Float: {
                const char* key =
                    item.contains("greater") ? "greater" : (item.contains("less") ? "less" : nullptr);
                if (!key) {
                    Error(path,
                          fmt::format("'{}' is a float; compare it with \"greater\" or \"less\"", name));
                    return false;
                }
                if (!item[key].is_number()) {
                    Error(Path(path, key), "wrong type: expected a number");
                    return false;
                }
                condition.mode = key[0] == 'g' ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
                condition.threshold = item[key].get<float>();
                return true;
            }
        }
        return false;
    }

    void ReadDefaultState(const json& root) {
        if (root.contains("defaultState")) {
            int index = FindState(root, "", "defaultState");
            if (index >= 0) {
                _controller->defaultState = index;
            }
        }
    }

    std::string _fileName;
    std::vector<Problem> _problems;
    AnimatorController* _controller = nullptr;
};

}  // namespace

Result<std::shared_ptr<const AnimatorController>> ParseAnimatorController(const nlohmann::json& json,
                                                                          const std::string& fileName) {
    try {
        return Parser(fileName).Parse(json);
    } catch (const nlohmann::json::exception& failure) {
        // The checks above read only what they have checked; this keeps a slip from ending the game.
        return Problem{fileName, "", failure.what()};
    }
}

Result<std::shared_ptr<const AnimatorController>> LoadAnimatorControllerFile(
    const std::filesystem::path& path, const std::string& fileName) {
    std::string name = fileName.empty() ? path.string() : fileName;
    Result<nlohmann::json> document = ReadJsonDocument(path, name);
    if (!document) {
        return document.Problems();
    }
    return ParseAnimatorController(*document, name);
}

}  // namespace isles
