#include "game/GameClasses.h"

#include "engine/core/ClassInfo.h"
#include "framework/FrameworkClasses.h"
#include "game/player/AnimatorHandler.h"
#include "game/player/AttackHandler.h"
#include "game/player/CannonConfig.h"
#include "game/player/Controller.h"
#include "game/player/DeathZone.h"
#include "game/player/MovementHandler.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "game/presentation/HealthView.h"
#include "game/presentation/models/GameModels.h"

namespace isles {

void RegisterGameClasses() {
    RegisterFrameworkClasses();
    ClassRegistry::Of<HealthView>();
    ClassRegistry::Of<PlayerConfig>();
    ClassRegistry::Of<PlayerUpgradeConfig>();
    ClassRegistry::Of<CannonConfig>();
    ClassRegistry::Of<Controller>();
    ClassRegistry::Of<PlayerController>();
    ClassRegistry::Of<MovementHandler>();
    ClassRegistry::Of<AttackHandler>();
    ClassRegistry::Of<AnimatorHandler>();
    ClassRegistry::Of<DeathZone>();
    RegisterGameModels();
}

}  // namespace isles
