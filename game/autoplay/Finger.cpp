/*
 * Turns presses, slides, lifts and taps into pointer events for the input; _held drops requests
 * that do not fit the finger's state, so a second down never goes out before the up of the first.
 */
#include "game/autoplay/Finger.h"

#include "engine/input/Input.h"

namespace isles {

void Finger::Press(Input& input, Vec2 at) {
    if (_held) {
        return;
    }
    input.Feed(InputEvent::Down(at));
    _held = true;
    _position = at;
}

void Finger::MoveTo(Input& input, Vec2 to) {
    if (!_held || to == _position) {
        return;
    }
    input.Feed(InputEvent::Move(to));
    _position = to;
}

void Finger::Lift(Input& input) {
    if (!_held) {
        return;
    }
    input.Feed(InputEvent::Up(_position));
    _held = false;
}

void Finger::Tap(Input& input, Vec2 at) {
    Lift(input);
    input.Feed(InputEvent::Down(at));
    input.Feed(InputEvent::Up(at));
    _position = at;
}

}  // namespace isles
