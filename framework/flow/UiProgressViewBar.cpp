#include "framework/flow/UiProgressViewBar.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace isles {

void UiProgressViewBar::Describe(ClassInfo<UiProgressViewBar>& c) {
    c.Base<Component>();
    c.Field("_currentLevelText", &UiProgressViewBar::_currentLevelText);
    c.Field("_nextLevelText", &UiProgressViewBar::_nextLevelText);
    c.Field("_bar", &UiProgressViewBar::_bar);
}

void UiProgressViewBar::Awake() {
    if (_bar) {
        _totalBarLength = _bar->LocalRect().width;
    }
}

void UiProgressViewBar::UpdateData(const UiProgressData& data) {
    if (_bar) {
        _bar->SetSize({_totalBarLength * data.ProgressProc, _bar->Size().y});
    }
    if (_currentLevelText) {
        _currentLevelText->SetText(std::to_string(data.CurrentLevel));
    }
    if (_nextLevelText) {
        _nextLevelText->SetText(std::to_string(data.NextLevel));
    }
}

}  // namespace isles
