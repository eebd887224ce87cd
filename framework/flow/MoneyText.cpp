#include "framework/flow/MoneyText.h"

#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/flow/MoneySystem.h"

namespace isles {

void MoneyText::Describe(ClassInfo<MoneyText>& c) {
    c.Base<InjectedMono>();
    c.In("_money", &MoneyText::_money);
    c.Get("_text", &MoneyText::_text);
    c.Field("_countSeconds", &MoneyText::_countSeconds);
}

void MoneyText::OnSyncStart() {
    if (_money) {
        _from = _to = _money->PlayerMoney();
        _elapsed = _countSeconds;
        Show(_to);
    }
}

void MoneyText::Update() {
    if (!_money) {
        return;
    }
    const int now = _money->PlayerMoney();
    if (now != _to) {
        // Spending, or counting switched off, shows the new amount at once; a gain counts on
        // from what is on screen, so a second gain during a count does not jump back.
        _from = now < _shown || _countSeconds <= 0.0f ? now : _shown;
        _to = now;
        _elapsed = 0.0f;
    }
    if (_shown == _to) {
        return;
    }
    _elapsed += GetWorld().GetTime().unscaledDeltaTime;
    const float t = _countSeconds > 0.0f ? Clamp01(_elapsed / _countSeconds) : 1.0f;
    // Eases out: quick at first, slowing into the new amount, which the end shows exactly.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const double value = _from + static_cast<double>(_to - _from) * eased;
    Show(t >= 1.0f ? _to : static_cast<int>(std::floor(value)));
}

void MoneyText::Show(int amount) {
    _shown = amount;
    if (_text) {
        _text->SetText(std::to_string(amount));
    }
}

}  // namespace isles
