#pragma once

#include <cstdint>

#include "engine/assets/ConfigAsset.h"

namespace isles {

// What one house upgrade adds to the character.
class PlayerUpgradeConfig final : public ConfigAsset {
public:
    static void Describe(ClassInfo<PlayerUpgradeConfig>& c);

    // Added to the maximum health; the character is then healed fully.
    std::int32_t healthUpgrade = 0;
    // Added to the ground speed factor.
    float speedUpgrade = 0.0f;
    // Added to the glide speed.
    float flySpeedUpgrade = 0.0f;
    // Replaces the movement handler's jump force.
    float jumpForceUpgrade = 0.0f;
    // Added to the damage against resource objects.
    float resourcesDamageUpgrade = 0.0f;
    // Added to the damage against enemies.
    float enemiesDamageUpgrade = 0.0f;
    // Added to the axe's hit radius (the target search keeps the configured one).
    float rangeUpgrade = 0.0f;
    // Added to the carrying limit.
    std::int32_t resourceLimitUpgrade = 0;
};

}  // namespace isles
