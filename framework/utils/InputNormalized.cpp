#include "framework/utils/InputNormalized.h"

#include "engine/input/Input.h"

namespace isles {

Vec2 InputNormalized::GetMousePos() {
    // The screen size is never below one pixel, so the division is always defined.
    const Input& input = Input::Current();
    Vec2 pointer = input.PointerPosition();
    Vec2 screen = input.ScreenSize();
    return {pointer.x / screen.x, pointer.y / screen.y};
}

}  // namespace isles
