#pragma once

#include <optional>

#include "framework/di/InjectedMono.h"
#include "framework/signals/FinishSignal.h"

namespace isles {

class AnalyticsHandler;
class FinishView;
class MoneySystem;
class WaitSystem;

// Turns the finish signal into the end of the level: after a delay it pays the reward and shows
// the win panel, or reports the failure and shows the loss panel. Only the first finish signal of
// a scene counts. The panels' buttons lead on to the next level or back into this one.
class FinishLevelHandler : public InjectedMono {
public:
    using FinishSignal = isles::FinishSignal;

    static void Describe(ClassInfo<FinishLevelHandler>& c);

    // Accepts the first finish signal and starts the delay to its panel; a later one is ignored
    // with the warning "Ignore second time call".
    void OnFinishLevel(FinishSignal obj);
    // The win panel's action: on to the next level.
    void OnPressNext();
    // The loss panel's action: the same level again.
    void OnPressReplay();

    // Seconds between the signal and the win or the loss panel.
    float DelayOnWin() const { return _delayOnWin; }
    float DelayOnLose() const { return _delayOnLose; }
    // Won (true) or lost (false) once a finish signal was accepted; empty before.
    std::optional<bool> Outcome() const { return _outcome; }

private:
    void Win(const FinishSignal& signal);
    void Lose(const FinishSignal& signal);
    // Logs that no scene progression was injected; true when it is missing.
    bool ReportMissingProgression(const char* action) const;

    AnalyticsHandler* _analytics = nullptr;
    SceneProgression* _progression = nullptr;
    MoneySystem* _money = nullptr;
    WaitSystem* _wait = nullptr;
    FinishView* _success = nullptr;
    FinishView* _fail = nullptr;
    float _delayOnWin = 5.0f;
    float _delayOnLose = 2.0f;
    bool _wasCalled = false;
    std::optional<bool> _outcome;
};

}  // namespace isles
