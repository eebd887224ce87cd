#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace isles {

// Questions about the interface under the pointer, answered by the current world's event system
// at the pointer position it was last given. A world without an event system has no interface
// under the pointer.
class UiHelper {
public:
    // Every interface element under the pointer, front to back. The list is shared and refilled by
    // every call: do not keep it across calls.
    static std::vector<UiRaycastHit>& RaycastMouse();
    // The same at a given screen point in pixels.
    static std::vector<UiRaycastHit>& RaycastMouse(Vec2 screenPoint);
    // True when some interface element is under the pointer (or the given point).
    static bool IsOnUi();
    static bool IsOnUi(Vec2 screenPoint);

private:
    static std::vector<UiRaycastHit> results;
};

}  // namespace isles
