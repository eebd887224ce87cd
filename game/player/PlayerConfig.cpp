#include "game/player/PlayerConfig.h"

namespace isles {

void PlayerConfig::Describe(ClassInfo<PlayerConfig>& c) {
    c.Base<ConfigAsset>();
    c.Field("Health", &PlayerConfig::Health);
    c.Field("speed", &PlayerConfig::speed);
    c.Field("flySpeed", &PlayerConfig::flySpeed);
    c.Field("fallingSpeed", &PlayerConfig::fallingSpeed);
    c.Field("fallingSpeedMultiplier", &PlayerConfig::fallingSpeedMultiplier);
    c.Field("jumpForce", &PlayerConfig::jumpForce);
    c.Field("resourcesDamage", &PlayerConfig::resourcesDamage);
    c.Field("enemiesDamage", &PlayerConfig::enemiesDamage);
    c.Field("range", &PlayerConfig::range);
    c.Field("resourceLimit", &PlayerConfig::resourceLimit);
}

}  // namespace isles
