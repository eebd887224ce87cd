#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputEvent.h"

namespace isles {

// One event of a scripted timeline and the run time at which it happens.
struct TimedInputEvent {
    // Unscaled seconds since the run started; the event applies at the first frame at or after it.
    double time = 0.0;
    InputEvent event;
};

// A scripted pointer and key timeline for headless runs and tests, read from JSON:
//   {"screen": [720, 1280],
//    "events": [{"t": 1.0, "pointer": "down", "x": 360, "y": 400},
//               {"t": 1.5, "pointer": "move", "x": 460, "y": 400},
//               {"t": 2.0, "pointer": "up"},
//               {"t": 3.0, "tap": [360, 640]},
//               {"t": 4.0, "key": "K"},
//               {"t": 5.0, "key": "Space", "action": "down"}]}
// Positions are screen pixels with (0, 0) at the bottom-left. "tap" is a press and release in
// one frame; "key" alone is a press and release, "action" "down" or "up" holds and lets go.
// "screen" is optional and sets the screen size for the run; every position must lie on that
// screen, or on the run's default one when the script sets none.
// A recorded session also says how to start the run again as it went, each field optional:
//   "seed" (the global random generator's), "level" (a build index) or "scene" (a scene file),
//   "prefs" (the saved preferences at the start: key to number or string) and, after the events,
//   "frames" (how many frames of 1/60 s the session lasted).
class InputScript {
public:
    // Reads a timeline file. A malformed one gives the first problem: the file, the JSON path and
    // what is wrong there.
    static Result<InputScript> Load(const std::filesystem::path& file);
    // Reads a timeline from parsed JSON; source names it in problems.
    static Result<InputScript> Parse(const nlohmann::json& json, const std::string& source);

    // Screen width and height in pixels, when the script sets them.
    std::optional<std::pair<int, int>> Screen;
    // How the recorded run started and how long it went, when the script says.
    std::optional<std::uint64_t> Seed;
    std::optional<int> Level;
    std::optional<std::string> Scene;
    // The saved preferences at the start: an object of numbers and strings.
    std::optional<nlohmann::json> Prefs;
    std::optional<long long> Frames;
    // The events in time order; a tap or key press is its two events at one time.
    std::vector<TimedInputEvent> Events;
};

}  // namespace isles
