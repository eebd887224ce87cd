#pragma once

#include <cstdint>

#include "engine/core/EnumCodec.h"

namespace isles {

// The pooled particle effects.
enum class ParticlesType : std::int32_t {
    Tree = 0,
    Stone = 1,
    Coal = 2,
    Cannon = 3,
    EnemySpawn = 4,
    Dragon = 5,
    Enemy = 6,
    HouseUpgrade = 7,
};

template <>
struct EnumNames<ParticlesType> {
    static constexpr EnumName<ParticlesType> kNames[] = {{ParticlesType::Tree, "Tree"},
                                                         {ParticlesType::Stone, "Stone"},
                                                         {ParticlesType::Coal, "Coal"},
                                                         {ParticlesType::Cannon, "Cannon"},
                                                         {ParticlesType::EnemySpawn, "EnemySpawn"},
                                                         {ParticlesType::Dragon, "Dragon"},
                                                         {ParticlesType::Enemy, "Enemy"},
                                                         {ParticlesType::HouseUpgrade, "HouseUpgrade"}};
};

}  // namespace isles
