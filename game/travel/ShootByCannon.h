#pragma once

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "framework/signals/ISignal.h"

namespace isles {

class PlayerController;

// A cannon fires the character.
struct ShootByCannon : ISignal {
    // The character to be shot.
    PlayerController* player = nullptr;
    // Points of the flight path.
    std::vector<Vec3> path;
    Vec3 _force;
    // Seconds.
    float _shootDuration = 0.0f;

    ShootByCannon() = default;
    ShootByCannon(PlayerController* player_, std::vector<Vec3> path_, Vec3 force, float shootDuration)
        : player(player_), path(std::move(path_)), _force(force), _shootDuration(shootDuration) {}

    // The character is reported only as present or not: it has no value of its own to show.
    nlohmann::json ToJson() const {
        return {{"player", player != nullptr},
                {"path", FieldCodec<std::vector<Vec3>>::Write(path)},
                {"_force", FieldCodec<Vec3>::Write(_force)},
                {"_shootDuration", _shootDuration}};
    }
};

}  // namespace isles
