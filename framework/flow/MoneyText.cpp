#include "framework/flow/MoneyText.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/flow/MoneySystem.h"

namespace isles {

void MoneyText::Describe(ClassInfo<MoneyText>& c) {
    c.Base<InjectedMono>();
    c.In("_money", &MoneyText::_money);
    c.Get("_text", &MoneyText::_text);
}

void MoneyText::OnSyncStart() {
    if (_money && _text) {
        _text->SetText(std::to_string(_money->PlayerMoney()));
    }
}

}  // namespace isles
