#pragma once

#include <nlohmann/json.hpp>

#include "framework/signals/ISignal.h"

namespace isles {

// The character is taken back to the level's start (false), and 1 s later handed back (true).
struct OnTeleport : ISignal {
    bool value = false;

    OnTeleport() = default;
    explicit OnTeleport(bool value_) : value(value_) {}

    nlohmann::json ToJson() const { return {{"value", value}}; }
};

}  // namespace isles
