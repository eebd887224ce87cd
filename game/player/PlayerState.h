#pragma once

#include <cstdint>

#include "engine/core/EnumCodec.h"

namespace isles {

// What the character is doing: steered by the player, standing and swinging, or in the air.
enum class PlayerState : std::int32_t {
    // The finger is on the screen: the joystick steers, no automatic attack.
    Idle = 0,
    // The finger is lifted: the character stands and swings at anything alive in reach.
    Attack = 1,
    // Falling, leaping off an island, shot from a cannon or gliding; touches do not change it.
    Fly = 2,
};

template <>
struct EnumNames<PlayerState> {
    static constexpr EnumName<PlayerState> kNames[] = {
        {PlayerState::Idle, "Idle"}, {PlayerState::Attack, "Attack"}, {PlayerState::Fly, "Fly"}};
};

}  // namespace isles
