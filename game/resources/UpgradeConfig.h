#pragma once

#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "game/resources/Upgrade.h"

namespace isles {

// The price of one house upgrade: one line per kind of piece, each kind at most once.
class UpgradeConfig final : public ConfigAsset {
public:
    static void Describe(ClassInfo<UpgradeConfig>& c);

    std::vector<Upgrade> upgrades;
};

}  // namespace isles
