#pragma once

#include <nlohmann/json.hpp>

#include <utility>

#include "framework/signals/ISignal.h"
#include "game/travel/ShootByCannon.h"

namespace isles {

class PlayerController;

// The player stopped the aiming slider: the shot goes with its value.
struct ShootWithSliderValue : ISignal {
    // The slider's value when stopped, at least 0.4.
    float value = 0.0f;
    PlayerController* player = nullptr;
    ShootByCannon data;

    ShootWithSliderValue() = default;
    ShootWithSliderValue(float value_, PlayerController* player_, ShootByCannon data_)
        : value(value_), player(player_), data(std::move(data_)) {}

    nlohmann::json ToJson() const {
        return {{"value", value}, {"player", player != nullptr}, {"data", data.ToJson()}};
    }
};

}  // namespace isles
