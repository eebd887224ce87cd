#pragma once

#include "engine/core/Math.h"

namespace isles {

class Input;

// One finger on the screen, as the autoplay moves it: it hands the input the same pointer events
// a touch screen or a scripted timeline would, so that the game cannot tell it from a person.
class Finger {
public:
    // Whether the finger is on the screen.
    bool Held() const { return _held; }
    // Where it touches, or last touched.
    Vec2 Position() const { return _position; }

    // Puts the finger down at a point; nothing while it is already down.
    void Press(Input& input, Vec2 at);
    // Slides the held finger to a point; nothing while it is lifted.
    void MoveTo(Input& input, Vec2 to);
    // Lifts the finger where it is; nothing while it is lifted.
    void Lift(Input& input);
    // A press and a release at one point within one frame; a held finger is lifted first.
    void Tap(Input& input, Vec2 at);

private:
    bool _held = false;
    Vec2 _position;
};

}  // namespace isles
