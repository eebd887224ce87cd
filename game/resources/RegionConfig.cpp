#include "game/resources/RegionConfig.h"

namespace isles {

void RegionConfig::Describe(ClassInfo<RegionConfig>& c) {
    c.Base<ConfigAsset>();
    c.Field("Health", &RegionConfig::Health).Limits(0.001, 1e6);
    c.Field("DelayBeforeRespawn", &RegionConfig::DelayBeforeRespawn).Limits(0, 3600);
    c.Field("RandomThreshold", &RegionConfig::RandomThreshold);
    c.Field("RespawnDuration", &RegionConfig::RespawnDuration).Limits(0, 600);
    c.Field("ResourcesCountRange", &RegionConfig::ResourcesCountRange).Limits(0, 20, true);
    c.Field("Damage", &RegionConfig::Damage).Limits(0, 1e6);
}

}  // namespace isles
