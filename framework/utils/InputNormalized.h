#pragma once

#include "engine/core/Math.h"

namespace isles {

// The pointer position as a fraction of the screen.
class InputNormalized {
public:
    // (pointer x / screen width, pointer y / screen height): (0, 0) at the bottom-left corner,
    // (1, 1) at the top-right.
    static Vec2 GetMousePos();
};

}  // namespace isles
