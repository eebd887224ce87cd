#pragma once

#include <cstdint>

#include "engine/assets/ConfigAsset.h"

namespace isles {

// The character's starting numbers, authored once per game.
class PlayerConfig final : public ConfigAsset {
public:
    static void Describe(ClassInfo<PlayerConfig>& c);

    // Maximum and starting health, in hit points; must be positive.
    std::int32_t Health = 0;
    // Ground speed factor: velocity = stick × frame time × speed (300 walks 5 units/s at 60 fps).
    float speed = 0.0f;
    // Forward glide speed at full acceleration, units per second.
    float flySpeed = 0.0f;
    // Sinking speed in a glide at full acceleration, units per second.
    float fallingSpeed = 0.0f;
    // Handed to the movement handler, which keeps it.
    float fallingSpeedMultiplier = 0.0f;
    // Handed to the movement handler, which keeps it; the leap off an island has its own force.
    float jumpForce = 0.0f;
    // Health one swing takes from a resource object.
    float resourcesDamage = 0.0f;
    // Health one swing takes from an enemy.
    float enemiesDamage = 0.0f;
    // Radius of the axe's hit sphere and of the automatic target search.
    float range = 0.0f;
    // Starting carrying limit per resource kind.
    std::int32_t resourceLimit = 0;
};

}  // namespace isles
