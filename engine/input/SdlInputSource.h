#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/Input.h"

namespace isles {

// Turns the window's SDL events into Input events: the left mouse button or the first finger
// down is the primary pointer, keys go by SDL key name, window resizes set the screen size.
// SDL mirrors touches as mouse events and may mirror the mouse as touches; those copies are
// dropped so that one press never counts twice. The screen size must be the window size in the
// units of SDL's mouse coordinates.
class SdlInputSource {
public:
    // Hands one SDL event to input; returns false for events that are not input.
    bool Feed(Input& input, const SDL_Event& event);

private:
    // A drag that leaves the window (the mouse is held by it) or the touch area ends at its edge.
    static Vec2 OnScreen(const Input& input, Vec2 at);
    // Window coordinates (y down) to screen pixels (y up).
    static Vec2 FromWindow(const Input& input, int x, int y);
    // Normalised touch coordinates to screen pixels.
    static Vec2 FromTouch(const Input& input, float x, float y);
    bool FeedFinger(Input& input, const SDL_TouchFingerEvent& finger, Uint32 type);

    // The finger that acts as the primary pointer while it is down.
    std::optional<SDL_FingerID> _primaryFinger;
};

}  // namespace isles
