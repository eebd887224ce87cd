#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

class MoneySystem;
class Text;

// Shows the player's money. Money gained counts up from the amount shown to the new one over
// _countSeconds; money spent shows at once, so a price paid is never seen as still owned.
class MoneyText : public InjectedMono {
public:
    static void Describe(ClassInfo<MoneyText>& c);

    // Writes the amount into the text on the same object.
    void OnSyncStart() override;
    // Follows the money: it is read every frame, so any change, from whatever source, shows.
    void Update() override;

private:
    void Show(int amount);

    MoneySystem* _money = nullptr;
    Text* _text = nullptr;
    float _countSeconds = 0.6f;
    // The count runs from _from to _to; _elapsed is its time so far.
    int _from = 0;
    int _to = 0;
    int _shown = 0;
    float _elapsed = 0.0f;
};

}  // namespace isles
