#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace isles {

// A cannon's barrel: it swings up to its firing angles, runs the cannon's release once it is
// there, and a second later swings back to rest.
class CannonTransformer final : public Component {
public:
    static void Describe(ClassInfo<CannonTransformer>& c);

    // Seconds the swing back to rest takes, and the pause at the top beyond the swing up.
    static constexpr float kReturnSeconds = 1.0f;
    static constexpr float kHoldSeconds = 1.0f;

    // Remembers the barrel's resting angles.
    void Start() override;

    // Starts the swing on the barrel; action runs when the barrel is up.
    void TriggerAnimation(float duration, std::function<void()> action);
    // The swing: up in duration seconds, back to rest from duration + 1 s over 1 s.
    Routine Animate(float duration, std::function<void()> action);

    // Editor commands: keep the barrel's current angles as the firing angles; put it level.
    void SaveTargetRotation();
    void ResetCurrentRotation();

    Vec3 TargetRotation() const { return _targetRotation; }
    Vec3 InitialRotation() const { return _initialRotation; }

private:
    Vec3 _targetRotation;
    Vec3 _initialRotation;
};

}  // namespace isles
