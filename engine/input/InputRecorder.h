#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace isles {

// Writes the input a run receives as an input script that plays the run again, a frame at a
// time. The file is a whole script after every frame: each frame's events are written over the
// script's closing lines together with new closing lines that hold the frame count, in one write,
// so a run that crashes or is killed leaves a script of every frame up to its last. One event is
// one line, for reading and for diffs.
class InputRecorder {
public:
    // Starts a recording at path, replacing the file. start holds the fields that say how the run
    // began (seed, level or scene, prefs); the recording's screen is width x height. nullptr, with
    // the reason in error, when the file cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& path, int width, int height,
                                               const nlohmann::ordered_json& start, std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Adds frame number frame (1 for the first), whose input step at unscaled run time applied
    // events, with their positions on a screen of size screen. A second press while the pointer
    // is down is kept as the move it amounts to, and what changes nothing is left out, so that
    // the recording reads back as a valid script.
    void Frame(long long frame, double time, const std::vector<InputEvent>& applied, Vec2 screen);

    // False once a write failed (logged once); nothing more is written then.
    bool Ok() const { return _fd >= 0; }
    const std::filesystem::path& Path() const { return _path; }

private:
    InputRecorder() = default;
    // The event as a script line, or null when it changes nothing.
    nlohmann::ordered_json Line(double time, const InputEvent& event, Vec2 screen);
    // A pointer position carried onto the recording's screen the way a replay carries it back: a
    // press in proportion, and while it holds, the drag from it at the interface's scale, so that
    // the joystick reads the same drag on both screens.
    Vec2 OnRecordingScreen(Vec2 position, Vec2 screen, bool press);
    // Writes text at offset, all of it; closes the file and logs on failure.
    bool WriteAt(const std::string& text, std::size_t offset);

    std::filesystem::path _path;
    int _fd = -1;
    Vec2 _screen;
    // Where the closing lines begin: the next event goes there.
    std::size_t _end = 0;
    bool _anyEvent = false;
    bool _pointerHeld = false;
    // While the pointer is held: where the press was on the live screen and on the recording's.
    std::optional<std::pair<Vec2, Vec2>> _press;
    std::set<std::string> _keysHeld;
};

}  // namespace isles
