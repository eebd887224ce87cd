#pragma once

#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/fx/ParticleSystem.h"

namespace isles {

// One burst of the tower's show: the systems started together, then the wait before the next.
struct ParticlesPerTick {
    std::vector<ParticleSystem*> _particles;
    // Seconds after this burst before the next one starts (also after the last).
    float delay = 0.0f;

    static void Describe(RecordInfo<ParticlesPerTick>& r) {
        r.Field("_particles", &ParticlesPerTick::_particles).Field("delay", &ParticlesPerTick::delay);
    }
};

}  // namespace isles
