#include "framework/utils/InputExtensionMethods.h"

#include "engine/input/Input.h"

namespace isles {

namespace {

float Sign(float difference) {
    return difference > 0.0f ? 1.0f : (difference < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

Vec2 InputExtensionMethods::GetDragDirection(Vec2 clickPoint) {
    Vec2 pointer = Input::Current().PointerPosition();
    return {Sign(pointer.x - clickPoint.x), Sign(pointer.y - clickPoint.y)};
}

}  // namespace isles
