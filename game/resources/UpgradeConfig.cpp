#include "game/resources/UpgradeConfig.h"

namespace isles {

void UpgradeConfig::Describe(ClassInfo<UpgradeConfig>& c) {
    c.Base<ConfigAsset>();
    c.Field("upgrades", &UpgradeConfig::upgrades);
}

}  // namespace isles
