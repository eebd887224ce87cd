#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"

namespace isles {

void AnimatorSystem::FrameStep(World& world) {
    float deltaSeconds = world.GetTime().deltaTime;
    _animators.ForEach([&](Animator& animator) {
        if (animator.IsActiveAndEnabled()) {
            animator.Step(deltaSeconds);
        }
    });
}

}  // namespace isles
