#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace isles {

void Joystick::Describe(ClassInfo<Joystick>& c) {
    c.Base<Component>().Builtin();
    c.Field("_radius", &Joystick::_radius);
    c.Field("_deadZone", &Joystick::_deadZone);
    c.Field("_snapX", &Joystick::_snapX);
    c.Field("_snapY", &Joystick::_snapY);
    c.Field("_axes", &Joystick::_axes);
    c.Field("_ringColor", &Joystick::_ringColor);
    c.Field("_knobColor", &Joystick::_knobColor);
}

float Joystick::Horizontal() const {
    Refresh();
    return _value.x;
}

float Joystick::Vertical() const {
    Refresh();
    return _value.y;
}

bool Joystick::IsHeld() const {
    Refresh();
    return _held;
}

void Joystick::Update() {
    Refresh();
}

void Joystick::OnDisable() {
    _held = false;
    _value = {};
}

float Joystick::Snapped(float value, bool snap) const {
    if (!snap || value == 0.0f) {
        return value;
    }
    return value > 0.0f ? 1.0f : -1.0f;
}

float Joystick::RadiusOnScreen(const Input& input) const {
    // A radius of 0 or less would divide by nothing: such a stick only reads its direction.
    return (_radius > 0.0f ? _radius : 1.0f) * Input::LayoutScale(input.ScreenSize());
}

void Joystick::Refresh() const {
    World* world = World::Current();
    long long frame = world ? world->GetTime().frameCount : 0;
    if (frame == _refreshedFrame) {
        return;
    }
    _refreshedFrame = frame;
    const Input& input = Input::Current();
    if (!IsActiveAndEnabled()) {
        _held = false;
        _value = {};
        return;
    }
    if (input.PointerDown()) {
        _held = true;
        _centre = input.PointerPosition();
    }
    if (!_held || input.PointerReleased() || !input.PointerHeld()) {
        _held = false;
        _value = {};
        return;
    }
    float radius = RadiusOnScreen(input);
    Vec2 offset = Vec2::ClampLength(input.PointerPosition() - _centre, radius);
    _knob = _centre + offset;
    Vec2 value = offset * (1.0f / radius);
    if (value.Length() < _deadZone) {
        _value = {};
        return;
    }
    _value = {_axes == JoystickAxes::Vertical ? 0.0f : Snapped(value.x, _snapX),
              _axes == JoystickAxes::Horizontal ? 0.0f : Snapped(value.y, _snapY)};
}

void Joystick::DrawUi(const UiDrawContext& context) {
    Refresh();
    if (!_held || !context.screenPen) {
        return;
    }
    // The screen pen is in screen pixels, like the pointer, and already carries the groups' alpha.
    const UiPen& pen = *context.screenPen;
    const float radius = RadiusOnScreen(Input::Current());
    pen.FillCircle(_centre, radius, {0.0f, 0.0f, 0.0f, 0.18f});
    pen.StrokeCircle(_centre, radius, 5.0f, _ringColor);
    pen.FillCircle(_knob, radius * 0.42f, _knobColor);
}

}  // namespace isles
