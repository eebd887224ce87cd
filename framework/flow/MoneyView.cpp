#include "framework/flow/MoneyView.h"

#include "engine/core/GameObject.h"

namespace isles {

void MoneyView::Describe(ClassInfo<MoneyView>& c) {
    c.Base<InjectedMono>();
    c.Field("_root", &MoneyView::_root);
    c.Sub<&MoneyView::OnStart>("OnStart");
    c.Sub<&MoneyView::OnFinishLevel>("OnFinishLevel");
}

void MoneyView::OnSyncStart() {
    if (_root) {
        _root->SetActive(false);
    }
}

void MoneyView::OnStart(OnStartLevel) {
    if (_root) {
        _root->SetActive(true);
    }
}

void MoneyView::OnFinishLevel(FinishSignal) {
    if (_root) {
        _root->SetActive(false);
    }
}

}  // namespace isles
