#pragma once

#include "engine/core/Component.h"

namespace isles {

// The player's money: a non-negative amount loaded from the preference "PlayerMoney" when the
// service is created and written back at every change. A service on the scene's system object.
class MoneySystem : public Component {
public:
    static void Describe(ClassInfo<MoneySystem>& c) { c.Base<Component>(); }

    static constexpr const char* PlayerMoneyPrefsId = "PlayerMoney";

    // Loads the stored amount (0 when absent; a stored negative amount is kept as it is).
    void Awake() override;

    int PlayerMoney() const { return _playerMoney; }
    // Stores the amount, raised to 0 when negative, in memory and in the preferences.
    void SetPlayerMoney(int value);

    // True when the amount covers the price.
    bool IsPurchasable(int price) const { return _playerMoney >= price; }
    // Adds a positive amount (capped at the largest amount the store holds); false and nothing
    // changes for 0 or less.
    bool Add(int money);
    // Takes the amount away when there is enough; false and nothing changes otherwise, and for a
    // negative amount, which would add money.
    bool Decrement(int money);

private:
    int _playerMoney = 0;
};

}  // namespace isles
