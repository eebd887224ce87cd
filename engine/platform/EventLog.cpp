#include "engine/platform/EventLog.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace isles {

namespace {

struct EventLogState {
    std::ofstream file;
    std::string path;
    const World* world = nullptr;
    bool failed = false;
};

EventLogState& State() {
    static EventLogState state;
    return state;
}

}  // namespace

bool EventLog::Open(const std::string& path, const World& world) {
    EventLogState& state = State();
    state.file = std::ofstream(path, std::ios::trunc);
    state.path = path;
    state.failed = false;
    state.world = state.file ? &world : nullptr;
    return static_cast<bool>(state.file);
}

bool EventLog::Close() {
    EventLogState& state = State();
    bool wasOpen = state.world != nullptr;
    state.file.close();
    state.world = nullptr;
    return !wasOpen || (!state.failed && !state.file.fail());
}

bool EventLog::IsOpen() {
    return State().world != nullptr;
}

void EventLog::Write(const std::string& kind, const std::string& name, const nlohmann::json& fields) {
    EventLogState& state = State();
    if (!state.world) {
        return;
    }
    const Time& time = state.world->GetTime();
    nlohmann::ordered_json line{{"frame", time.frameCount},
                                {"time", time.time},
                                {"kind", kind},
                                {"name", name},
                                {"fields", fields.is_null() ? nlohmann::json::object() : fields}};
    // Flushed per line so that a run that ends abruptly still leaves every event before it.
    state.file << line.dump() << '\n' << std::flush;
    if (!state.file && !state.failed) {
        state.failed = true;
        Log::Error("Cannot write the events file {}: the events from frame {} on are lost", state.path,
                   time.frameCount);
    }
}

}  // namespace isles
