#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace isles {

class Scene;

// A 64-bit FNV-1a fingerprint of a run's state, for telling whether two runs played the same.
// Positions, rotations and other fractional numbers are rounded to a thousandth first, so float
// noise far below anything a player sees does not change the value; nothing mixed depends on
// pointer addresses or on the order a hash map happens to iterate in.
class StateHash {
public:
    void Mix(std::string_view text);
    void Mix(long long value);
    // A fractional number, rounded to kStep; a value that is not finite mixes as a marker of its own.
    void MixRounded(double value);
    void Mix(const Vec3& v);
    // q and -q are the same rotation and mix the same.
    void Mix(const Quat& q);
    // Every active object in hierarchy order: its path of names from the root, position and rotation.
    void Mix(const Scene& scene);
    // A JSON value with object keys in sorted order and fractional numbers rounded.
    void Mix(const nlohmann::json& value);

    std::uint64_t Value() const { return _hash; }
    // The value as 16 lower-case hex digits.
    std::string Hex() const;

    static constexpr double kStep = 0.001;

private:
    void MixBytes(const void* data, std::size_t size);

    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace isles
