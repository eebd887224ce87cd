#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace isles {

class World;

// A record of what happened in a run, one JSON line per event:
// {"frame": 12, "time": 0.2, "kind": "signal", "name": "OnSwitchControl", "fields": {"value": true}}.
// Kinds are "signal", "analytics", "haptic", "scene" and "prefs". Nothing is written unless a file was
// opened.
class EventLog {
public:
    // Starts writing to path (replacing the file); false when it cannot be opened.
    static bool Open(const std::string& path, const World& world);
    // Stops writing; false when some event could not be written (the first failure is logged).
    static bool Close();
    static bool IsOpen();
    // Appends one event stamped with the world's frame and game time.
    static void Write(const std::string& kind, const std::string& name, const nlohmann::json& fields);
};

}  // namespace isles
