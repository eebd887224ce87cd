#include "game/resources/RegionConfig.h"

namespace isles {

void RegionConfig::Describe(ClassInfo<RegionConfig>& c) {
    c.Base<ConfigAsset>();
    c.Field("Health", &RegionConfig::Health);
    c.Field("DelayBeforeRespawn", &RegionConfig::DelayBeforeRespawn);
    c.Field("RandomThreshold", &RegionConfig::RandomThreshold);
    c.Field("RespawnDuration", &RegionConfig::RespawnDuration);
    c.Field("ResourcesCountRange", &RegionConfig::ResourcesCountRange);
    c.Field("Damage", &RegionConfig::Damage);
}

}  // namespace isles
