#include "game/presentation/ParticlesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "framework/signals/SignalBus.h"
#include "game/presentation/OnTriggerParticles.h"

namespace isles {

void ParticlesController::Describe(ClassInfo<ParticlesController>& c) {
    c.Base<InjectedMono>();
    c.Field("_treeParticles", &ParticlesController::_treeParticles);
    c.Field("_stoneParticles", &ParticlesController::_stoneParticles);
    c.Field("_cannonParticles", &ParticlesController::_cannonParticles);
    c.Field("_coalParticle", &ParticlesController::_coalParticle);
    c.Field("_enemySpawnParticle", &ParticlesController::_enemySpawnParticle);
    c.Field("_dragonParticle", &ParticlesController::_dragonParticle);
    c.Field("_enemyParticle", &ParticlesController::_enemyParticle);
    c.Field("_houseUpgradeParticle", &ParticlesController::_houseUpgradeParticle);
}

ParticlesController::ParticlesController(const ParticlesController& other)
    : InjectedMono(other),
      _treeParticles(other._treeParticles),
      _stoneParticles(other._stoneParticles),
      _cannonParticles(other._cannonParticles),
      _coalParticle(other._coalParticle),
      _enemySpawnParticle(other._enemySpawnParticle),
      _dragonParticle(other._dragonParticle),
      _enemyParticle(other._enemyParticle),
      _houseUpgradeParticle(other._houseUpgradeParticle) {}

void ParticlesController::OnSyncStart() {
    _signalBus->Sub<&ParticlesController::TriggerParticles>(this);
}

ParticleSystem* ParticlesController::ReturnParticles(ParticlesType type) const {
    switch (type) {
        case ParticlesType::Tree:
            return _treeParticles;
        case ParticlesType::Stone:
            return _stoneParticles;
        case ParticlesType::Coal:
            return _coalParticle;
        case ParticlesType::Cannon:
            return _cannonParticles;
        case ParticlesType::EnemySpawn:
            return _enemySpawnParticle;
        case ParticlesType::Dragon:
            return _dragonParticle;
        case ParticlesType::Enemy:
            return _enemyParticle;
        case ParticlesType::HouseUpgrade:
            return _houseUpgradeParticle;
    }
    return nullptr;
}

void ParticlesController::TriggerParticles(OnTriggerParticles triggerParticles) {
    ParticleSystem* effect = ReturnParticles(triggerParticles.type);
    if (!effect) {
        return;
    }
    // The root comes first: it is the first system of its own object in hierarchy order.
    std::vector<ParticleSystem*> systems = effect->GetGameObject()->GetComponentsInChildren<ParticleSystem>();
    effect->GetTransform()->SetPosition(triggerParticles.position);
    for (ParticleSystem* system : systems) {
        system->Emit(kBurst);
    }
}

}  // namespace isles
