#include "game/GameClasses.h"

#include "engine/core/ClassInfo.h"
#include "framework/FrameworkClasses.h"
#include "game/enemies/Dragon.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/LerpToPlayer.h"
#include "game/enemies/Princess.h"
#include "game/enemies/Tower.h"
#include "game/player/AnimatorHandler.h"
#include "game/player/AttackHandler.h"
#include "game/player/CannonConfig.h"
#include "game/player/Controller.h"
#include "game/player/DeathZone.h"
#include "game/player/MovementHandler.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "game/presentation/CameraHandler.h"
#include "game/presentation/CanopyFade.h"
#include "game/presentation/CaptureScreenShot.h"
#include "game/presentation/CharacterPose.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/GradientObject.h"
#include "game/presentation/HealthView.h"
#include "game/presentation/ParticlesController.h"
#include "game/presentation/Pulse.h"
#include "game/presentation/RoundMesh.h"
#include "game/presentation/SoundBank.h"
#include "game/presentation/models/GameModels.h"
#include "game/resources/Coal.h"
#include "game/resources/Collectable.h"
#include "game/resources/DestroyableObject.h"
#include "game/resources/GameplayCanvasItem.h"
#include "game/resources/GameplayCanvasUpdate.h"
#include "game/resources/HouseArea.h"
#include "game/resources/HouseCanvasUpdate.h"
#include "game/resources/LastMesh.h"
#include "game/resources/PiecePoolObject.h"
#include "game/resources/PieceTrigger.h"
#include "game/resources/PoolObjectCoal.h"
#include "game/resources/PoolObjectStone.h"
#include "game/resources/PoolObjectWood.h"
#include "game/resources/RegionConfig.h"
#include "game/resources/RegionManager.h"
#include "game/resources/ResourceTakerTrigger.h"
#include "game/resources/ResourcesTaker.h"
#include "game/resources/ResourcesView.h"
#include "game/resources/StackHandler.h"
#include "game/resources/StackableObject.h"
#include "game/resources/Stone.h"
#include "game/resources/Tree.h"
#include "game/resources/UpgradeConfig.h"
#include "game/resources/UpgradeUI.h"
#include "game/resources/UpgradeUIItem.h"
#include "game/resources/UpgradesUICreator.h"
#include "game/travel/Arrow.h"
#include "game/travel/Cannon.h"
#include "game/travel/CannonTransformer.h"
#include "game/travel/CannonTrigger.h"
#include "game/travel/Teleport.h"
#include "game/travel/Trajectory.h"

namespace isles {

void RegisterGameClasses() {
    RegisterFrameworkClasses();
    ClassRegistry::Of<HealthView>();
    ClassRegistry::Of<CharacterPose>();
    ClassRegistry::Of<SoundBank>();
    ClassRegistry::Of<GameSounds>();
    ClassRegistry::Of<Pulse>();
    ClassRegistry::Of<CanopyFade>();
    ClassRegistry::Of<StackableObject>();
    ClassRegistry::Of<Collectable>();
    ClassRegistry::Of<PiecePoolObject>();
    ClassRegistry::Of<PieceTrigger>();
    ClassRegistry::Of<PoolObjectWood>();
    ClassRegistry::Of<PoolObjectStone>();
    ClassRegistry::Of<PoolObjectCoal>();
    ClassRegistry::Of<LastMesh>();
    ClassRegistry::Of<DestroyableObject>();
    ClassRegistry::Of<Tree>();
    ClassRegistry::Of<Stone>();
    ClassRegistry::Of<Coal>();
    ClassRegistry::Of<RegionConfig>();
    ClassRegistry::Of<RegionManager>();
    ClassRegistry::Of<StackHandler>();
    ClassRegistry::Of<GameplayCanvasItem>();
    ClassRegistry::Of<GameplayCanvasUpdate>();
    ClassRegistry::Of<PlayerConfig>();
    ClassRegistry::Of<PlayerUpgradeConfig>();
    ClassRegistry::Of<CannonConfig>();
    ClassRegistry::Of<Controller>();
    ClassRegistry::Of<PlayerController>();
    ClassRegistry::Of<MovementHandler>();
    ClassRegistry::Of<AttackHandler>();
    ClassRegistry::Of<AnimatorHandler>();
    ClassRegistry::Of<DeathZone>();
    ClassRegistry::Of<CameraHandler>();
    ClassRegistry::Of<Teleport>();
    ClassRegistry::Of<UpgradeConfig>();
    ClassRegistry::Of<ResourcesView>();
    ClassRegistry::Of<ResourcesTaker>();
    ClassRegistry::Of<ResourceTakerTrigger>();
    ClassRegistry::Of<HouseArea>();
    ClassRegistry::Of<UpgradeUI>();
    ClassRegistry::Of<UpgradeUIItem>();
    ClassRegistry::Of<UpgradesUICreator>();
    ClassRegistry::Of<HouseCanvasUpdate>();
    ClassRegistry::Of<Trajectory>();
    ClassRegistry::Of<CannonTransformer>();
    ClassRegistry::Of<CannonTrigger>();
    ClassRegistry::Of<Cannon>();
    ClassRegistry::Of<Arrow>();
    ClassRegistry::Of<Enemy>();
    ClassRegistry::Of<Dragon>();
    ClassRegistry::Of<Tower>();
    ClassRegistry::Of<Princess>();
    ClassRegistry::Of<LerpToPlayer>();
    ClassRegistry::Of<ParticlesController>();
    ClassRegistry::Of<RoundMesh>();
    ClassRegistry::Of<RoundMeshV2>();
    ClassRegistry::Of<GradientObject>();
    ClassRegistry::Of<CaptureScreenShot>();
    RegisterGameModels();
}

}  // namespace isles
