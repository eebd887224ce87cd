#pragma once

#include <utility>

#include "engine/assets/ConfigAsset.h"

namespace isles {

// The values one region hands to every destroyable object below it: health, respawn timing,
// pieces per hit and, for enemies, the damage of their blows. Shared by reference; objects read it
// each time they need a value, so a change reaches them at their next use.
class RegionConfig final : public ConfigAsset {
public:
    static void Describe(ClassInfo<RegionConfig>& c);

    // Full health of each object; must be greater than 0.
    float Health = 0.0f;
    // Seconds added to RespawnDuration to give the wait between death and respawn.
    float DelayBeforeRespawn = 0.0f;
    // Authored with the asset; nothing reads it.
    std::pair<int, int> RandomThreshold{0, 0};
    // Seconds over which a respawned object grows back from nothing.
    float RespawnDuration = 0.0f;
    // Pieces each hit throws: drawn from first up to second - 1 (first when second <= first).
    std::pair<int, int> ResourcesCountRange{0, 0};
    // Damage one blow of the region's enemies deals to the character.
    int Damage = 0;
};

}  // namespace isles
