#pragma once

#include "engine/core/ComponentList.h"
#include "engine/core/World.h"

namespace isles {

class Animator;

// Steps every enabled animator once per frame, after tweens, with the frame's scaled time.
class AnimatorSystem final : public WorldSystem {
public:
    // Tweens run before animators, so a tween's completion can set a parameter seen this frame.
    static constexpr int kOrder = 100;

    int Order() const override { return kOrder; }
    void FrameStep(World& world) override;

    // Animators join while enabled.
    void Add(Animator& animator) { _animators.Add(&animator); }
    void Remove(Animator& animator) { _animators.Remove(&animator); }

private:
    ComponentList<Animator> _animators;
};

}  // namespace isles
