#include "framework/flow/UiProgressView.h"

#include "engine/core/GameObject.h"
#include "framework/flow/UiProgressViewBar.h"

namespace isles {

void UiProgressView::Describe(ClassInfo<UiProgressView>& c) {
    c.Base<Component>();
    c.Field("_panel", &UiProgressView::_panel);
    c.Field("_viewBar", &UiProgressView::_viewBar);
}

void UiProgressView::SignalOnEvent(const UiProgressData& data) {
    if (_panel) {
        _panel->SetActive(data.IsActiveView);
    }
    if (_viewBar) {
        _viewBar->UpdateData(data);
    }
}

}  // namespace isles
