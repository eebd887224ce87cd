#include "game/player/PlayerUpgradeConfig.h"

namespace isles {

void PlayerUpgradeConfig::Describe(ClassInfo<PlayerUpgradeConfig>& c) {
    c.Base<ConfigAsset>();
    c.Field("healthUpgrade", &PlayerUpgradeConfig::healthUpgrade);
    c.Field("speedUpgrade", &PlayerUpgradeConfig::speedUpgrade);
    c.Field("flySpeedUpgrade", &PlayerUpgradeConfig::flySpeedUpgrade);
    c.Field("jumpForceUpgrade", &PlayerUpgradeConfig::jumpForceUpgrade);
    c.Field("resourcesDamageUpgrade", &PlayerUpgradeConfig::resourcesDamageUpgrade);
    c.Field("enemiesDamageUpgrade", &PlayerUpgradeConfig::enemiesDamageUpgrade);
    c.Field("rangeUpgrade", &PlayerUpgradeConfig::rangeUpgrade);
    c.Field("resourceLimitUpgrade", &PlayerUpgradeConfig::resourceLimitUpgrade);
}

}  // namespace isles
