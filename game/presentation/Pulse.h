#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace isles {

// Keeps an object alive on screen: while it is enabled its scale swells to a peak and back, over
// and over (a title that breathes, a hand that taps). The peak, the time of one swell and a wait
// before the first are content.
class Pulse final : public Component {
public:
    static void Describe(ClassInfo<Pulse>& c);

    Pulse() = default;
    Pulse(const Pulse& other)
        : Component(other), _peak(other._peak), _period(other._period), _delay(other._delay) {}

    void Awake() override;
    void OnEnable() override;
    // Stops at once and puts the object back at its own scale.
    void OnDisable() override;

private:
    // One half of a swell: out to the peak, or back to the object's own scale.
    void Swell(bool out, float delay);

    // The scale at the top of a swell, as a multiple of the object's own.
    float _peak = 1.08f;
    // Seconds from the object's own scale to the peak and back.
    float _period = 1.2f;
    float _delay = 0.0f;
    Vec3 _rest = Vec3::One();
    Tween _tween;
};

}  // namespace isles
