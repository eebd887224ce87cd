#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"

namespace isles {

// Axes on which a rigid body may not move or turn, in world space; values combine as flags.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of part is set in set.
constexpr bool HasConstraints(RigidbodyConstraints set, RigidbodyConstraints part) {
    return (set & part) == part;
}

// Scene files name the constraints: "FreezeRotation", or a list such as ["FreezePositionY",
// "FreezeRotationX"].
template <>
struct FieldCodec<RigidbodyConstraints> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, RigidbodyConstraints& value, FieldReadContext&);
    static nlohmann::json Write(const RigidbodyConstraints& value);
    static void Remap(RigidbodyConstraints&, const RemapTable&) {}
};

}  // namespace isles
