#include "game/travel/CannonTransformer.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace isles {

void CannonTransformer::Describe(ClassInfo<CannonTransformer>& c) {
    c.Base<Component>();
    c.Field("_targetRotation", &CannonTransformer::_targetRotation);
    c.Command("SaveTargetRotation", &CannonTransformer::SaveTargetRotation);
    c.Command("ResetCurrentRotation", &CannonTransformer::ResetCurrentRotation);
}

void CannonTransformer::Start() {
    _initialRotation = GetTransform()->LocalEulerAngles();
}

void CannonTransformer::TriggerAnimation(float duration, std::function<void()> action) {
    StartRoutine(Animate(duration, std::move(action)));
}

Routine CannonTransformer::Animate(float duration, std::function<void()> action) {
    Tween up = Tweens::RotateLocal(GetTransform(), _targetRotation, duration);
    if (action) {
        up.OnComplete(std::move(action));
    }
    co_await WaitSeconds{duration + kHoldSeconds};
    Tweens::RotateLocal(GetTransform(), _initialRotation, kReturnSeconds);
}

void CannonTransformer::SaveTargetRotation() {
    _targetRotation = GetTransform()->LocalEulerAngles();
}

void CannonTransformer::ResetCurrentRotation() {
    GetTransform()->SetLocalEulerAngles(Vec3::Zero());
}

}  // namespace isles
