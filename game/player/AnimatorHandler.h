#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

class Animator;
class Joystick;
class PlayerController;
struct OnPlayerDissapeared;

// The one place that knows the character's animation parameters. Others fire or clear triggers
// through it by identifier; each frame in the air it eases the flight pose towards 1 while the
// joystick is touched and back towards 0 otherwise.
class AnimatorHandler final : public InjectedMono {
public:
    static void Describe(ClassInfo<AnimatorHandler>& c);

    // Parameter identifiers (the animator's name hashes). Floating is "Float", Landing is "Land".
    static const int Blend;
    static const int FlyBlend;
    static const int Attack;
    static const int ForceIdle;
    static const int Flip;
    static const int Floating;
    static const int Landing;
    static const int Win;

    void Update() override;

    // Clears the triggers that a trip back to the start makes stale.
    void ResetAnimations(OnPlayerDissapeared obj);
    // Feeds the movement blend, in units per second.
    void UpdateMovementBlendTree(float value);
    // Sets (true) or clears (false) a trigger.
    void TriggerAnimation(int animationID, bool value);
    // Cancels a pending swing and returns to the movement blend at once.
    void ForceTriggerBlendTree();
    // True while the "Attack" trigger is set and not yet consumed.
    bool ReturnAttackTriggerState() const;
    // The character's animator, for the hit that clears "Attack" itself.
    Animator* GetAnimator() const { return _animator; }

private:
    Joystick* _joystick = nullptr;
    PlayerController* _playerController = nullptr;
    Animator* _animator = nullptr;
    // Change of "FlyBlend" per second.
    float _blendSpeed = 2.0f;
};

}  // namespace isles
