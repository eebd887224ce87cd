#include "framework/flow/ClickTutoralUi.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/WaitSystem.h"

namespace isles {

void ClickTutoralUi::Describe(ClassInfo<ClickTutoralUi>& c) {
    c.Base<InjectedMono>();
    c.Field("_view", &ClickTutoralUi::_view);
    c.Field("_animator1", &ClickTutoralUi::_animator1);
    c.In("_waitSystem", &ClickTutoralUi::_waitSystem);
    c.Sub<&ClickTutoralUi::OnTutorialSignal>("OnTutorialSignal");
    c.Sub<&ClickTutoralUi::OnTutorialPos>("OnTutorialPos");
}

void ClickTutoralUi::OnSyncStart() {
    StopAnimation();
}

void ClickTutoralUi::OnTutorialSignal(ClickTutorialSignal obj) {
    Show(obj.IsActive);
}

void ClickTutoralUi::OnTutorialPos(ClickTutorialAnchorPositionSignal obj) {
    if (_view) {
        _view->SetAnchoredPosition({obj.Position.x, obj.Position.y});
    }
    Show(obj.IsActive);
}

void ClickTutoralUi::Show(bool value) {
    if (value) {
        StartAnimation();
    } else {
        StopAnimation();
    }
}

void ClickTutoralUi::StartAnimation() {
    if (_view) {
        _view->GetGameObject()->SetActive(true);
    }
    if (!_waitSystem) {
        return;
    }
    if (_pendingWait.IsValid()) {
        _waitSystem->StopRoutine(_pendingWait);
    }
    _pendingWait = _waitSystem->WaitRoutine(AnimationDelay, BoundCallback(*this, [this] {
                                                if (_animator1) {
                                                    _animator1->GetGameObject()->SetActive(true);
                                                    _animator1->SetEnabled(true);
                                                }
                                            }));
}

void ClickTutoralUi::StopAnimation() {
    if (_view) {
        _view->GetGameObject()->SetActive(false);
    }
    if (_animator1) {
        _animator1->SetEnabled(false);
        _animator1->GetGameObject()->SetActive(false);
    }
}

}  // namespace isles
