#pragma once

#include "engine/core/Math.h"

namespace isles {

// Pointer helpers on top of the engine's input.
class InputExtensionMethods {
public:
    // Per axis, the sign of (pointer position - clickPoint) in screen pixels: -1 when the
    // pointer is below or left of clickPoint, +1 when above or right of it, 0 when level.
    static Vec2 GetDragDirection(Vec2 clickPoint);
};

}  // namespace isles
