#include "framework/utils/BasicCameraController.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace isles {

void BasicCameraController::Describe(ClassInfo<BasicCameraController>& c) {
    c.Base<Component>();
    c.Field("Speed", &BasicCameraController::Speed);
}

Vec2 BasicCameraController::PointerFraction() const {
    const Input& input = Input::Current();
    Vec2 pointer = input.PointerPosition();
    return {pointer.x / static_cast<float>(input.ScreenWidth()),
            pointer.y / static_cast<float>(input.ScreenHeight())};
}

void BasicCameraController::Start() {
    _previousPos = PointerFraction();
    _tr = GetTransform();
}

void BasicCameraController::Update() {
    const Input& input = Input::Current();
    if (input.PointerDown()) {
        _previousPos = PointerFraction();
    }
    if (!input.PointerHeld() || !_tr) {
        return;
    }
    Vec2 current = PointerFraction();
    Vec2 delta = current - _previousPos;
    // Dragging pulls the ground along with the finger: the view moves the other way.
    Vec3 direction = _tr->Right() * -delta.x - _tr->Up() * delta.y;
    direction.y = 0.0f;
    if (direction.SqrLength() > 0.0f) {
        direction = direction.Normalized();
    }
    _tr->SetPosition(_tr->Position() + direction * (GetWorld().GetTime().deltaTime * Speed));
    _previousPos = current;
}

}  // namespace isles
