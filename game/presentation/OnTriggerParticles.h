#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "framework/signals/ISignal.h"
#include "game/presentation/ParticlesType.h"

namespace isles {

// Plays the particle effect of a type at a world position.
struct OnTriggerParticles : ISignal {
    ParticlesType type = ParticlesType::Tree;
    Vec3 position;

    OnTriggerParticles() = default;
    OnTriggerParticles(ParticlesType type_, Vec3 position_) : type(type_), position(position_) {}

    nlohmann::json ToJson() const {
        return {{"type", type}, {"position", FieldCodec<Vec3>::Write(position)}};
    }
};

}  // namespace isles
