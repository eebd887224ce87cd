#include "game/player/CannonConfig.h"

namespace isles {

void CannonConfig::Describe(ClassInfo<CannonConfig>& c) {
    c.Base<ConfigAsset>();
    c.Field("ShootForce", &CannonConfig::ShootForce).Limits(0, 10000);
}

}  // namespace isles
