#include "framework/flow/MoneySystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace isles {

void MoneySystem::Awake() {
    _playerMoney = PlayerPrefs::GetInt(PlayerMoneyPrefsId, 0);
}

void MoneySystem::SetPlayerMoney(int value) {
    _playerMoney = std::max(value, 0);
    PlayerPrefs::SetInt(PlayerMoneyPrefsId, _playerMoney);
}

bool MoneySystem::Add(int money) {
    if (money <= 0) {
        return false;
    }
    // Summed wide and capped: an amount past the largest int would otherwise wrap to a negative
    // one and be stored as 0.
    std::int64_t sum = static_cast<std::int64_t>(_playerMoney) + money;
    SetPlayerMoney(static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
    return true;
}

bool MoneySystem::Decrement(int money) {
    if (money < 0) {
        Log::Error("MoneySystem.Decrement({}) refused: the amount to take away cannot be negative.", money);
        return false;
    }
    if (_playerMoney < money) {
        return false;
    }
    SetPlayerMoney(_playerMoney - money);
    return true;
}

}  // namespace isles
