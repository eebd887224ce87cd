#pragma once

#include <cstdint>

#include "engine/core/EnumCodec.h"

namespace isles {

// The game's sound effects; the sound bank asset gives each its tones.
enum class GameSound : std::int32_t {
    HitWood = 0,
    HitStone = 1,
    HitCoal = 2,
    PieceLand = 3,
    PieceDeliver = 4,
    HouseUpgrade = 5,
    CannonRelease = 6,
    Glide = 7,
    EnemyStrike = 8,
    EnemyPuff = 9,
    DragonFire = 10,
    Win = 11,
    Lose = 12,
    Tap = 13,
};

template <>
struct EnumNames<GameSound> {
    static constexpr EnumName<GameSound> kNames[] = {{GameSound::HitWood, "HitWood"},
                                                     {GameSound::HitStone, "HitStone"},
                                                     {GameSound::HitCoal, "HitCoal"},
                                                     {GameSound::PieceLand, "PieceLand"},
                                                     {GameSound::PieceDeliver, "PieceDeliver"},
                                                     {GameSound::HouseUpgrade, "HouseUpgrade"},
                                                     {GameSound::CannonRelease, "CannonRelease"},
                                                     {GameSound::Glide, "Glide"},
                                                     {GameSound::EnemyStrike, "EnemyStrike"},
                                                     {GameSound::EnemyPuff, "EnemyPuff"},
                                                     {GameSound::DragonFire, "DragonFire"},
                                                     {GameSound::Win, "Win"},
                                                     {GameSound::Lose, "Lose"},
                                                     {GameSound::Tap, "Tap"}};
};

}  // namespace isles
