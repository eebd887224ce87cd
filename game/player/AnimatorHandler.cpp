#include "game/player/AnimatorHandler.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
#include "framework/signals/OnPlayerDissapeared.h"
#include "game/player/PlayerController.h"

namespace isles {

const int AnimatorHandler::Blend = Animator::StringToHash("Blend");
const int AnimatorHandler::FlyBlend = Animator::StringToHash("FlyBlend");
const int AnimatorHandler::Attack = Animator::StringToHash("Attack");
const int AnimatorHandler::ForceIdle = Animator::StringToHash("ForceIdle");
const int AnimatorHandler::Flip = Animator::StringToHash("Flip");
const int AnimatorHandler::Floating = Animator::StringToHash("Float");
const int AnimatorHandler::Landing = Animator::StringToHash("Land");
const int AnimatorHandler::Win = Animator::StringToHash("Win");

void AnimatorHandler::Describe(ClassInfo<AnimatorHandler>& c) {
    c.Base<InjectedMono>();
    c.Find("_joystick", &AnimatorHandler::_joystick);
    c.Get("_playerController", &AnimatorHandler::_playerController);
    c.Get("_animator", &AnimatorHandler::_animator);
    c.Field("_blendSpeed", &AnimatorHandler::_blendSpeed).Limits(0, 1000);
    c.Sub<&AnimatorHandler::ResetAnimations>("ResetAnimations");
}

void AnimatorHandler::Update() {
    if (!_playerController || !_animator || _playerController->State() != PlayerState::Fly) {
        return;
    }
    float f = _animator->GetFloat(FlyBlend);
    float d = GetWorld().GetTime().deltaTime * _blendSpeed;
    bool touched = _joystick && _joystick->IsTouched();
    f = touched ? std::min(f + d, 1.0f) : std::max(f - d, 0.0f);
    _animator->SetFloat(FlyBlend, f);
}

void AnimatorHandler::ResetAnimations(OnPlayerDissapeared) {
    if (!_animator) {
        return;
    }
    _animator->ResetTrigger(Attack);
    _animator->ResetTrigger(Flip);
    _animator->ResetTrigger(Floating);
    _animator->ResetTrigger(Landing);
}

void AnimatorHandler::UpdateMovementBlendTree(float value) {
    if (_animator) {
        _animator->SetFloat(Blend, value);
    }
}

void AnimatorHandler::TriggerAnimation(int animationID, bool value) {
    if (!_animator) {
        return;
    }
    if (value) {
        _animator->SetTrigger(animationID);
    } else {
        _animator->ResetTrigger(animationID);
    }
}

void AnimatorHandler::ForceTriggerBlendTree() {
    if (!_animator) {
        return;
    }
    _animator->ResetTrigger(Attack);
    _animator->SetTrigger(ForceIdle);
}

bool AnimatorHandler::ReturnAttackTriggerState() const {
    return _animator && _animator->GetBool(Attack);
}

}  // namespace isles
