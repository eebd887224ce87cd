#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

class MoneySystem;
class Text;

// Shows the player's money as it was when the scene started.
class MoneyText : public InjectedMono {
public:
    static void Describe(ClassInfo<MoneyText>& c);

    // Writes the amount into the text on the same object, once.
    void OnSyncStart() override;

private:
    MoneySystem* _money = nullptr;
    Text* _text = nullptr;
};

}  // namespace isles
