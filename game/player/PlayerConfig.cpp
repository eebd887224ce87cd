#include "game/player/PlayerConfig.h"

namespace isles {

void PlayerConfig::Describe(ClassInfo<PlayerConfig>& c) {
    c.Base<ConfigAsset>();
    c.Field("Health", &PlayerConfig::Health).Limits(1, 1e6);
    c.Field("speed", &PlayerConfig::speed).Limits(0, 10000);
    c.Field("flySpeed", &PlayerConfig::flySpeed).Limits(0, 1000);
    c.Field("fallingSpeed", &PlayerConfig::fallingSpeed).Limits(0, 1000);
    c.Field("fallingSpeedMultiplier", &PlayerConfig::fallingSpeedMultiplier).Limits(0, 100);
    c.Field("jumpForce", &PlayerConfig::jumpForce).Limits(0, 10000);
    c.Field("resourcesDamage", &PlayerConfig::resourcesDamage).Limits(0, 1e6);
    c.Field("enemiesDamage", &PlayerConfig::enemiesDamage).Limits(0, 1e6);
    c.Field("range", &PlayerConfig::range).Limits(0, 100);
    c.Field("resourceLimit", &PlayerConfig::resourceLimit).Limits(0, 1000);
}

}  // namespace isles
