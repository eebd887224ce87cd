#include "engine/input/InputRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyName.h"

namespace isles {

namespace {

std::string Closing(long long frames) {
    return "\n],\"frames\":" + std::to_string(frames) + "}\n";
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& path, int width, int height,
                                                   const nlohmann::ordered_json& start, std::string& error) {
    std::unique_ptr<InputRecorder> recorder(new InputRecorder());
    recorder->_path = path;
    recorder->_screen = {static_cast<float>(width), static_cast<float>(height)};
    recorder->_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (recorder->_fd < 0) {
        error = "cannot write the recording " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    nlohmann::ordered_json head = {{"screen", {width, height}}};
    for (const auto& [name, value] : start.items()) {
        head[name] = value;
    }
    std::string text = head.dump();
    text.back() = ',';
    text += "\"events\":[";
    recorder->_end = text.size();
    if (!recorder->WriteAt(text + Closing(0), 0)) {
        error = "cannot write the recording " + path.string();
        return nullptr;
    }
    return recorder;
}

InputRecorder::~InputRecorder() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

bool InputRecorder::WriteAt(const std::string& text, std::size_t offset) {
    std::size_t written = 0;
    while (_fd >= 0 && written < text.size()) {
        ssize_t count =
            ::pwrite(_fd, text.data() + written, text.size() - written, static_cast<off_t>(offset + written));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            Log::Error("Cannot write the recording {}: {}; recording stopped", _path.string(),
                       count < 0 ? std::strerror(errno) : "nothing written");
            ::close(_fd);
            _fd = -1;
        } else {
            written += static_cast<std::size_t>(count);
        }
    }
    return _fd >= 0;
}

Vec2 InputRecorder::OnRecordingScreen(Vec2 position, Vec2 screen, bool press) {
    const Vec2 live = position;
    if (screen != _screen && screen.x > 0 && screen.y > 0) {
        if (_press && !press) {
            position = _press->second + (position - _press->first) *
                                            (Input::LayoutScale(_screen) / Input::LayoutScale(screen));
        } else {
            position = {position.x * _screen.x / screen.x, position.y * _screen.y / screen.y};
        }
    }
    // A script's positions lie on its screen.
    position = {std::clamp(position.x, 0.0f, _screen.x), std::clamp(position.y, 0.0f, _screen.y)};
    if (press) {
        _press = std::pair{live, position};
    }
    return position;
}

nlohmann::ordered_json InputRecorder::Line(double time, const InputEvent& event, Vec2 screen) {
    nlohmann::ordered_json line = {{"t", time}};
    auto at = [&](const char* action, Vec2 position, bool press = false) {
        Vec2 p = OnRecordingScreen(position, screen, press);
        line["pointer"] = action;
        line["x"] = p.x;
        line["y"] = p.y;
    };
    switch (event.kind) {
        case InputEventKind::PointerDown:
            at(_pointerHeld ? "move" : "down", event.position, !_pointerHeld);
            _pointerHeld = true;
            return line;
        case InputEventKind::PointerMove:
            at("move", event.position);
            return line;
        case InputEventKind::PointerUp:
            if (!_pointerHeld) {
                if (!event.hasPosition) {
                    return nullptr;
                }
                at("move", event.position);
                return line;
            }
            _pointerHeld = false;
            if (event.hasPosition) {
                at("up", event.position);
            } else {
                line["pointer"] = "up";
            }
            _press.reset();
            return line;
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp: {
            std::optional<std::string> key = CanonicalKeyName(event.key);
            bool down = event.kind == InputEventKind::KeyDown;
            if (!key) {
                Log::Warning("The key \"{}\" has no name a script can give; the recording leaves it out",
                             event.key);
                return nullptr;
            }
            if (down == _keysHeld.contains(*key)) {
                return nullptr;
            }
            if (down) {
                _keysHeld.insert(*key);
            } else {
                _keysHeld.erase(*key);
            }
            line["key"] = *key;
            line["action"] = down ? "down" : "up";
            return line;
        }
    }
    return nullptr;
}

void InputRecorder::Frame(long long frame, double time, const std::vector<InputEvent>& applied, Vec2 screen) {
    if (_fd < 0) {
        return;
    }
    std::string events;
    for (const InputEvent& event : applied) {
        nlohmann::ordered_json line = Line(time, event, screen);
        if (!line.is_null()) {
            events += _anyEvent ? ",\n" : "\n";
            events += line.dump();
            _anyEvent = true;
        }
    }
    if (WriteAt(events + Closing(frame), _end)) {
        _end += events.size();
    }
}

}  // namespace isles
