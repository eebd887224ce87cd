#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Transcendental.h"

namespace isles {

namespace {

// SplitMix64 spreads a seed over the generator's state.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random& Random::Global() {
    static Random global;
    return global;
}

void Random::SetSeed(std::uint64_t seed) {
    for (std::uint64_t& word : _state) {
        word = SplitMix(seed);
    }
}

std::uint64_t Random::NextU64() {
    // xoshiro256**
    std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

float Random::Value() {
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextU64() % span));
}

Vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * 3.14159265358979f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * Cos(angle), r * Sin(angle), z};
}

Vec3 Random::InsideUnitSphere() {
    return OnUnitSphere() * Cbrt(Value());
}

Vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * 3.14159265358979f);
    float r = std::sqrt(Value());
    return {r * Cos(angle), r * Sin(angle)};
}

}  // namespace isles
