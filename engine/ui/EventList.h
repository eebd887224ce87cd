#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace isles {

class Scene;

// One action of an editor event list: a method, registered with ClassInfo's Method, called on a
// component of an object of the same scene.
struct EventEntry {
    // Path of the object from a scene root, such as "Canvas/WinPanel".
    std::string object;
    // Registered class of the component, such as "FinishView"; subclasses answer too.
    std::string component;
    std::string method;

    bool operator==(const EventEntry&) const = default;
};

// The actions an editor wires to an event, such as a button's click. Entries are looked up when the
// list runs, not when it is loaded, so they may name objects and classes that come later.
class EventList {
public:
    EventList() = default;
    explicit EventList(std::vector<EventEntry> entries) : _entries(std::move(entries)) {}

    const std::vector<EventEntry>& Entries() const { return _entries; }
    void Add(EventEntry entry) { _entries.push_back(std::move(entry)); }
    bool operator==(const EventList&) const = default;

    // Calls every entry in order on the objects of scene. An entry that names nothing there, or a
    // call that fails, is logged as an error naming the entry, and the remaining entries still run.
    void Invoke(const Scene& scene) const;

private:
    std::vector<EventEntry> _entries;
};

// Event lists in scene files:
//   [{"object": "Canvas/WinPanel", "component": "FinishView", "method": "OnPressNext"}]
template <>
struct FieldCodec<EventList> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, EventList& list, FieldReadContext& context);
    static nlohmann::json Write(const EventList& list);
    static void Remap(EventList&, const RemapTable&) {}
};

}  // namespace isles
