#include "engine/ui/EventList.h"

#include <exception>

#include "engine/core/ClassInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace isles {

namespace {

constexpr const char* kKeys[] = {"object", "component", "method"};

std::string Named(const EventEntry& entry) {
    return fmt::format("'{}' {}.{}", entry.object, entry.component, entry.method);
}

// What an entry calls: a method and the component to call it on.
struct Call {
    Component* target = nullptr;
    const MethodInfo* method = nullptr;
};

// The call an entry names; an empty call (and the error logged) when it names what is not there.
Call Resolve(const EventEntry& entry, const Scene& scene) {
    GameObject* object = scene.FindObject(entry.object);
    if (!object) {
        Log::Error("Event entry {}: no object '{}' in scene '{}'; the entry is skipped.", Named(entry),
                   entry.object, scene.Name());
        return {};
    }
    const ClassInfoBase* info = ClassRegistry::FindByName(entry.component);
    if (!info) {
        Log::Error("Event entry {}: no registered class is named '{}'; the entry is skipped.", Named(entry),
                   entry.component);
        return {};
    }
    Component* target = nullptr;
    for (Component* component : object->GetComponents<Component>()) {
        if (component->Class().IsA(*info)) {
            target = component;
            break;
        }
    }
    if (!target) {
        Log::Error("Event entry {}: '{}' has no {} component; the entry is skipped.", Named(entry),
                   entry.object, entry.component);
        return {};
    }
    const MethodInfo* method = target->Class().FindMethod(entry.method);
    if (!method) {
        Log::Error(
            "Event entry {}: {} has no method '{}' (register it with c.Method in its Describe); the "
            "entry is skipped.",
            Named(entry), target->Class().Name(), entry.method);
        return {};
    }
    return {target, method};
}

}  // namespace

void EventList::Invoke(const Scene& scene) const {
    // A copy: a called method may change the list it was called from.
    std::vector<EventEntry> entries = _entries;
    for (const EventEntry& entry : entries) {
        Call call = Resolve(entry, scene);
        if (!call.method) {
            continue;
        }
        try {
            call.method->call(*call.target);
        } catch (const std::exception& error) {
            Log::Error("Event entry {} failed: {}", Named(entry), error.what());
        } catch (...) {
            Log::Error("Event entry {} failed with an unknown error", Named(entry));
        }
    }
}

std::string FieldCodec<EventList>::Read(const nlohmann::json& j, EventList& list, FieldReadContext&) {
    if (!j.is_array()) {
        return "expected a list of {\"object\", \"component\", \"method\"} entries";
    }
    std::vector<EventEntry> entries;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& item = j[i];
        std::string where = fmt::format("[{}]", i);
        if (!item.is_object()) {
            return where + ": expected an object with \"object\", \"component\" and \"method\"";
        }
        for (const auto& [key, value] : item.items()) {
            if (key != kKeys[0] && key != kKeys[1] && key != kKeys[2]) {
                return where + ": unknown key \"" + key + "\"";
            }
        }
        std::string values[3];
        for (int k = 0; k < 3; ++k) {
            auto found = item.find(kKeys[k]);
            if (found == item.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
                return where + "." + kKeys[k] + ": expected a non-empty string";
            }
            values[k] = found->get<std::string>();
        }
        entries.push_back(EventEntry{values[0], values[1], values[2]});
    }
    list = EventList(std::move(entries));
    return {};
}

nlohmann::json FieldCodec<EventList>::Write(const EventList& list) {
    nlohmann::json j = nlohmann::json::array();
    for (const EventEntry& entry : list.Entries()) {
        j.push_back({{kKeys[0], entry.object}, {kKeys[1], entry.component}, {kKeys[2], entry.method}});
    }
    return j;
}

}  // namespace isles
