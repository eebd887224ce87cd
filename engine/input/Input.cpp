#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace isles {

namespace {

// Scripted times and the frame clock are sums of floats: allow for their rounding.
constexpr double kTimeEpsilon = 1e-6;

bool SameKey(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool ContainsKey(const std::vector<std::string>& keys, std::string_view name) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return SameKey(key, name); });
}

}  // namespace

const Input& Input::Current() {
    static const Input idle;
    World* world = World::Current();
    const Input* input = world ? world->GetSystem<Input>() : nullptr;
    return input ? *input : idle;
}

Input& Input::Of(World& world) {
    if (Input* input = world.GetSystem<Input>()) {
        return *input;
    }
    return *world.AddSystem(std::make_unique<Input>());
}

bool Input::KeyDown(std::string_view name) const {
    return ContainsKey(_keysDown, name);
}

bool Input::KeyHeld(std::string_view name) const {
    return ContainsKey(_keysHeld, name);
}

bool Input::KeyReleased(std::string_view name) const {
    return ContainsKey(_keysReleased, name);
}

void Input::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen size {}x{} refused: both sides must be at least 1 pixel", width, height);
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

void Input::Feed(InputEvent event) {
    _queue.push_back(std::move(event));
}

void Input::Play(InputScript script) {
    _script = std::move(script);
    _nextScripted = 0;
    _scriptPress.reset();
    if (_script.Screen) {
        SetScreenSize(_script.Screen->first, _script.Screen->second);
    }
}

float Input::LayoutScale(Vec2 screen) {
    return std::min(screen.x / static_cast<float>(kDefaultScreenWidth),
                    screen.y / static_cast<float>(kDefaultScreenHeight));
}

InputEvent Input::OnScreen(InputEvent event) {
    Vec2 authored =
        _script.Screen
            ? Vec2{static_cast<float>(_script.Screen->first), static_cast<float>(_script.Screen->second)}
            : Vec2{static_cast<float>(kDefaultScreenWidth), static_cast<float>(kDefaultScreenHeight)};
    bool pointer = event.kind == InputEventKind::PointerDown || event.kind == InputEventKind::PointerMove ||
                   event.kind == InputEventKind::PointerUp;
    if (!pointer || authored == ScreenSize()) {
        return event;
    }
    if (!event.hasPosition) {
        _scriptPress.reset();
        return event;
    }
    Vec2 screen = ScreenSize();
    Vec2 p = event.position;
    if (_scriptPress && event.kind != InputEventKind::PointerDown) {
        // A drag keeps its length in the interface's units, as the joystick measures it.
        float scale = LayoutScale(screen) / LayoutScale(authored);
        Vec2 at = _scriptPress->second + (p - _scriptPress->first) * scale;
        event.position = {std::clamp(at.x, 0.0f, screen.x), std::clamp(at.y, 0.0f, screen.y)};
    } else {
        event.position = {p.x * screen.x / authored.x, p.y * screen.y / authored.y};
    }
    if (event.kind == InputEventKind::PointerDown && !_scriptPress) {
        _scriptPress = std::pair{p, event.position};
    } else if (event.kind == InputEventKind::PointerUp) {
        _scriptPress.reset();
    }
    return event;
}

void Input::SampleInput(World& world) {
    _pointerDown = false;
    _pointerReleased = false;
    _keysDown.clear();
    _keysReleased.clear();
    double now = world.GetTime().unscaledTime;
    while (_nextScripted < _script.Events.size() &&
           _script.Events[_nextScripted].time <= now + kTimeEpsilon) {
        _queue.push_back(OnScreen(_script.Events[_nextScripted++].event));
    }
    // Swap so that an event fed while applying waits for the next frame; both keep their capacity.
    _applying.swap(_queue);
    for (const InputEvent& event : _applying) {
        Apply(event);
    }
    if (_recorder) {
        _recorder->Frame(world.GetTime().frameCount, now, _applying, ScreenSize());
    }
    _applying.clear();
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEventKind::PointerDown:
            _pointerPosition = event.position;
            if (!_pointerHeld) {
                _pointerDown = true;
                _pointerHeld = true;
            }
            break;
        case InputEventKind::PointerMove:
            _pointerPosition = event.position;
            break;
        case InputEventKind::PointerUp:
            if (event.hasPosition) {
                _pointerPosition = event.position;
            }
            if (_pointerHeld) {
                _pointerReleased = true;
                _pointerHeld = false;
            }
            break;
        case InputEventKind::KeyDown:
            if (!ContainsKey(_keysHeld, event.key)) {
                _keysHeld.push_back(event.key);
                _keysDown.push_back(event.key);
            }
            break;
        case InputEventKind::KeyUp:
            if (ContainsKey(_keysHeld, event.key)) {
                std::erase_if(_keysHeld, [&](const std::string& key) { return SameKey(key, event.key); });
                _keysReleased.push_back(event.key);
            }
            break;
    }
}

}  // namespace isles
