#pragma once

#include <nlohmann/json.hpp>

#include "framework/signals/ISignal.h"

namespace isles {

// Gives the player control of the character (true) or takes it away (false).
struct OnSwitchControl : ISignal {
    bool value = false;

    OnSwitchControl() = default;
    explicit OnSwitchControl(bool value_) : value(value_) {}

    nlohmann::json ToJson() const { return {{"value", value}}; }
};

}  // namespace isles
