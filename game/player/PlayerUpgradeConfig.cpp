#include "game/player/PlayerUpgradeConfig.h"

namespace isles {

void PlayerUpgradeConfig::Describe(ClassInfo<PlayerUpgradeConfig>& c) {
    c.Base<ConfigAsset>();
    c.Field("healthUpgrade", &PlayerUpgradeConfig::healthUpgrade).Limits(0, 1e6);
    c.Field("speedUpgrade", &PlayerUpgradeConfig::speedUpgrade).Limits(0, 10000);
    c.Field("flySpeedUpgrade", &PlayerUpgradeConfig::flySpeedUpgrade).Limits(0, 1000);
    c.Field("jumpForceUpgrade", &PlayerUpgradeConfig::jumpForceUpgrade).Limits(0, 10000);
    c.Field("resourcesDamageUpgrade", &PlayerUpgradeConfig::resourcesDamageUpgrade).Limits(0, 1e6);
    c.Field("enemiesDamageUpgrade", &PlayerUpgradeConfig::enemiesDamageUpgrade).Limits(0, 1e6);
    c.Field("rangeUpgrade", &PlayerUpgradeConfig::rangeUpgrade).Limits(0, 100);
    c.Field("resourceLimitUpgrade", &PlayerUpgradeConfig::resourceLimitUpgrade).Limits(0, 1000);
}

}  // namespace isles
