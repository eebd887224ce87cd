#include "game/player/Controller.h"

namespace isles {

void Controller::SetupParameters(const PlayerConfig&) {}

void Controller::IncreaseParameters(const PlayerUpgradeConfig&) {}

}  // namespace isles
