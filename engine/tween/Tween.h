#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace isles {

// Which clock advances a tween: the frame (after routines) or the physics step (before the
// simulation).
enum class TweenUpdate : unsigned char { Frame, Physics };

// A handle to a running tween, made by the functions of Tweens. Cheap to copy and safe to keep:
// once its tween has completed or been killed, or its world is gone, IsActive is false and
// every call on it does nothing (a generation count tells a reused record from its tween).
// The setters return the handle so that calls chain:
//   Tweens::Move(transform, target, 1.0f).SetEase(Ease::Linear).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;

    // True until the tween completes or is killed (also while it waits for its delay).
    bool IsActive() const;
    // Fraction of the duration that has run, 0 to 1 (the delay is not counted); 0 once the
    // tween has ended.
    float ElapsedPercentage() const;

    // The easing of the tween's progress; OutQuad when none is set.
    Tween& SetEase(Ease ease);
    // Seconds to wait before the tween starts; its start value is read when the wait is over.
    Tween& SetDelay(float seconds);
    // Frame (the default) or physics-step updates; the tween's time counts from this call.
    Tween& SetUpdate(TweenUpdate update);
    // Called once, right after the tween has applied its end value. Not called when the tween
    // is killed without completing or its target is destroyed.
    Tween& OnComplete(std::function<void()> callback);
    // Ends the tween; with complete, it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;

private:
    friend class TweenEngine;
    Tween(std::uint32_t engine, std::uint32_t index, std::uint32_t generation)
        : _engine(engine), _index(index), _generation(generation) {}

    std::uint32_t _engine = 0;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace isles
