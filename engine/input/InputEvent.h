#pragma once

#include <string>

#include "engine/core/Math.h"

namespace isles {

// What happened to the primary pointer or a key.
enum class InputEventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

// One input event as a source (the window host, a scripted timeline) hands it to Input.
struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    // Pointer events: the position in screen pixels, (0, 0) at the bottom-left corner.
    Vec2 position;
    // PointerUp only: false when the release came without a position (the last one is kept).
    bool hasPosition = true;
    // Key events: the key's name, as SDL names keys ("K", "Space", "Left Shift").
    std::string key;

    static InputEvent Down(Vec2 at) { return {InputEventKind::PointerDown, at, true, {}}; }
    static InputEvent Move(Vec2 to) { return {InputEventKind::PointerMove, to, true, {}}; }
    static InputEvent Up(Vec2 at) { return {InputEventKind::PointerUp, at, true, {}}; }
    static InputEvent Up() { return {InputEventKind::PointerUp, {}, false, {}}; }
    static InputEvent KeyDown(std::string name) {
        return {InputEventKind::KeyDown, {}, false, std::move(name)};
    }
    static InputEvent KeyUp(std::string name) { return {InputEventKind::KeyUp, {}, false, std::move(name)}; }
};

}  // namespace isles
