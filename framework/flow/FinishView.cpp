#include "framework/flow/FinishView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/flow/SceneProgression.h"
#include "framework/utils/StringUtils.h"

namespace isles {

void FinishView::Describe(ClassInfo<FinishView>& c) {
    c.Base<InjectedMono>();
    c.Field("_earn", &FinishView::_earn);
    c.Field("_earnText", &FinishView::_earnText);
    c.Field("_levelText", &FinishView::_levelText);
    c.Field("_view", &FinishView::_view);
    c.Field("_onPress", &FinishView::_onPress);
    c.Method("OnCollect", &FinishView::OnCollect);
}

void FinishView::OnSyncStart() {
    if (_view) {
        _view->SetActive(false);
    }
}

void FinishView::Show(bool showEarn, int amountEarn) {
    if (_view) {
        _view->SetActive(true);
    }
    if (_earn) {
        _earn->SetActive(showEarn);
    }
    if (_earnText) {
        _earnText->SetText(StringUtils::ToKMB(amountEarn));
    }
    if (_levelText && _sceneProgression) {
        _levelText->SetText("Level " + std::to_string(_sceneProgression->TotalFinishedScenes()));
    }
}

void FinishView::OnCollect() {
    _onPress.Invoke(*GetGameObject()->GetScene());
}

}  // namespace isles
