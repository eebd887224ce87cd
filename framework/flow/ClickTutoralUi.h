#pragma once

#include "framework/di/InjectedMono.h"
#include "framework/signals/ClickTutorialAnchorPositionSignal.h"
#include "framework/signals/ClickTutorialSignal.h"

namespace isles {

class Animator;
class RectTransform;
class WaitSystem;

// The tutorial hand: shown at once when started, tapping (its animator on) half a second of game
// time later; hidden when stopped. Driven by the two tutorial signals.
class ClickTutoralUi : public InjectedMono {
public:
    using ClickTutorialSignal = isles::ClickTutorialSignal;
    using ClickTutorialAnchorPositionSignal = isles::ClickTutorialAnchorPositionSignal;

    // Game seconds between showing the hand and starting its tapping.
    static constexpr float AnimationDelay = 0.5f;

    static void Describe(ClassInfo<ClickTutoralUi>& c);

    // Hides the hand.
    void OnSyncStart() override;
    // Starts the hand when the signal is active, stops it otherwise.
    void OnTutorialSignal(ClickTutorialSignal obj);
    // Moves the hand to the signal's x and y, then starts or stops it.
    void OnTutorialPos(ClickTutorialAnchorPositionSignal obj);
    void Show(bool value);

    // Shows the hand and (re)starts the delay to its tapping.
    void StartAnimation();
    // Hides the hand and its animation; a delayed start still pending is not cancelled.
    void StopAnimation();

private:
    RectTransform* _view = nullptr;
    Animator* _animator1 = nullptr;
    WaitSystem* _waitSystem = nullptr;
    RoutineHandle _pendingWait;
};

}  // namespace isles
