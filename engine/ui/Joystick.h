#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawable.h"

namespace isles {

class Input;

// Which stick axes a joystick reports; the other reads 0.
enum class JoystickAxes { Both, Horizontal, Vertical };

template <>
struct EnumNames<JoystickAxes> {
    static constexpr EnumName<JoystickAxes> kNames[] = {{JoystickAxes::Both, "Both"},
                                                        {JoystickAxes::Horizontal, "Horizontal"},
                                                        {JoystickAxes::Vertical, "Vertical"}};
};

// A floating on-screen joystick: its ring appears where the primary pointer goes down and the
// knob follows the pointer, at most the radius away. It reports the knob's offset divided by the
// radius as horizontal (+ right) and vertical (+ up) values in [-1, 1]; below the dead zone (a
// fraction of the radius) both read 0, and a snapped axis reads -1, 0 or 1. The values hold from
// the frame the pointer goes down until the frame it is released, which reads 0. It draws itself
// while held; the object needs a RectTransform under a screen-space canvas for that.
class Joystick final : public Component, public UiDrawable {
public:
    static void Describe(ClassInfo<Joystick>& c);

    // This frame's stick values.
    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    // True while either value is not 0.
    bool IsTouched() const { return Horizontal() != 0.0f || Vertical() != 0.0f; }
    // True while the pointer that opened the stick is held.
    bool IsHeld() const;

    // The ring's radius in pixels on the default screen.
    float Radius() const { return _radius; }
    void SetRadius(float pixels) { _radius = pixels; }
    // The ring's radius in pixels on input's screen, scaled as the layout is there.
    float RadiusOnScreen(const Input& input) const;
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float fraction) { _deadZone = fraction; }
    void SetSnap(bool snapX, bool snapY) {
        _snapX = snapX;
        _snapY = snapY;
    }
    void SetAxes(JoystickAxes axes) { _axes = axes; }

    void Update() override;
    void OnDisable() override;
    void DrawUi(const UiDrawContext& context) override;

private:
    // Reads the input once per frame, whichever is asked first: the frame's hook or a caller.
    void Refresh() const;
    float Snapped(float value, bool snap) const;

    // Pixels from the centre to the ring on the default screen; on others the ring scales as the
    // layout does, so the same drag across the interface reads the same on every screen.
    float _radius = 100.0f;
    // Fraction of the radius below which the stick reads 0.
    float _deadZone = 0.15f;
    bool _snapX = false;
    bool _snapY = false;
    JoystickAxes _axes = JoystickAxes::Both;
    Color _ringColor{1.0f, 1.0f, 1.0f, 0.6f};
    Color _knobColor{1.0f, 1.0f, 1.0f, 0.9f};

    mutable long long _refreshedFrame = -1;
    mutable bool _held = false;
    mutable Vec2 _centre;
    mutable Vec2 _knob;
    mutable Vec2 _value;
};

}  // namespace isles
