#pragma once

#include <nlohmann/json.hpp>

#include <utility>

#include "framework/signals/ISignal.h"
#include "game/travel/ShootByCannon.h"

namespace isles {

class PlayerController;

// Shows the aiming slider for a shot being prepared.
struct EvaluateSlider : ISignal {
    ShootByCannon data;
    PlayerController* player = nullptr;

    EvaluateSlider() = default;
    EvaluateSlider(ShootByCannon data_, PlayerController* player_)
        : data(std::move(data_)), player(player_) {}

    nlohmann::json ToJson() const { return {{"data", data.ToJson()}, {"player", player != nullptr}}; }
};

}  // namespace isles
