#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace isles {

// A seedable pseudo-random generator whose sequence is the same on every platform for the same seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }

    // The engine's global generator; headless runs seed it so that a run repeats exactly.
    static Random& Global();

    void SetSeed(std::uint64_t seed);
    std::uint64_t NextU64();
    // Uniform in [0, 1].
    float Value();
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // A uniformly distributed point on the unit sphere.
    Vec3 OnUnitSphere();
    // A uniformly distributed point inside the unit sphere.
    Vec3 InsideUnitSphere();
    // A uniformly distributed point inside the unit circle.
    Vec2 InsideUnitCircle();

private:
    std::uint64_t _state[4];
};

}  // namespace isles
