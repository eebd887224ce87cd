#include "framework/flow/FinishLevelHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/flow/FinishView.h"
#include "framework/flow/MoneySystem.h"
#include "framework/flow/SceneProgression.h"
#include "framework/runtime/WaitSystem.h"
#include "framework/services/AnalyticsHandler.h"

namespace isles {

void FinishLevelHandler::Describe(ClassInfo<FinishLevelHandler>& c) {
    c.Base<InjectedMono>();
    c.In("_analytics", &FinishLevelHandler::_analytics);
    c.In("_progression", &FinishLevelHandler::_progression);
    c.In("_money", &FinishLevelHandler::_money);
    c.In("_wait", &FinishLevelHandler::_wait);
    c.Field("_success", &FinishLevelHandler::_success);
    c.Field("_fail", &FinishLevelHandler::_fail);
    c.Field("_delayOnWin", &FinishLevelHandler::_delayOnWin).Limits(0, 3600);
    c.Field("_delayOnLose", &FinishLevelHandler::_delayOnLose).Limits(0, 3600);
    c.Sub<&FinishLevelHandler::OnFinishLevel>("OnFinishLevel");
    c.Method("OnPressNext", &FinishLevelHandler::OnPressNext);
    c.Method("OnPressReplay", &FinishLevelHandler::OnPressReplay);
}

void FinishLevelHandler::OnFinishLevel(FinishSignal obj) {
    if (_wasCalled) {
        Log::Warning("Ignore second time call");
        return;
    }
    if (!_wait) {
        Log::Error(
            "FinishLevelHandler on '{}' has no WaitSystem to run the finish delay: put one on the "
            "scene's system object.",
            GetGameObject()->Name());
        return;
    }
    _wasCalled = true;
    _outcome = obj.IsWin;
    // The delayed step keeps its own copy of the accepted signal, so that an ignored later signal
    // cannot change the reward or the panel.
    if (obj.IsWin) {
        _wait->WaitRoutine(_delayOnWin, BoundCallback(*this, [this, obj] { Win(obj); }));
    } else {
        _wait->WaitRoutine(_delayOnLose, BoundCallback(*this, [this, obj] { Lose(obj); }));
    }
}

void FinishLevelHandler::Win(const FinishSignal& signal) {
    if (_money) {
        _money->Add(signal.AmountOfPoints);
    }
    if (_success) {
        _success->Show(signal.ShowPoints, signal.AmountOfPoints);
    }
}

void FinishLevelHandler::Lose(const FinishSignal& signal) {
    if (_analytics && _progression) {
        _analytics->LevelFail(_progression->TotalFinishedScenes());
    }
    if (_fail) {
        _fail->Show(false, signal.AmountOfPoints);
    }
}

void FinishLevelHandler::OnPressNext() {
    if (ReportMissingProgression("OnPressNext")) {
        return;
    }
    _progression->LoadNextScene(true);
}

void FinishLevelHandler::OnPressReplay() {
    if (ReportMissingProgression("OnPressReplay")) {
        return;
    }
    _progression->ReloadScene();
}

bool FinishLevelHandler::ReportMissingProgression(const char* action) const {
    if (_progression) {
        return false;
    }
    Log::Error(
        "FinishLevelHandler.{} on '{}' has no SceneProgression to load a scene: put one on the "
        "scene's system object.",
        action, GetGameObject()->Name());
    return true;
}

}  // namespace isles
