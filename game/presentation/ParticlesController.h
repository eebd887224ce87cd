#pragma once

#include "framework/di/InjectedMono.h"
#include "game/presentation/ParticlesType.h"

namespace isles {

class ParticleSystem;
struct OnTriggerParticles;

// The level's particle effects, one per kind: asked for a kind at a position, it moves that
// effect there and emits a few particles from it and from its active child systems. Objects
// ask through the OnTriggerParticles signal instead of carrying their own effects.
class ParticlesController final : public InjectedMono {
public:
    static void Describe(ClassInfo<ParticlesController>& c);

    // Particles each system emits per request.
    static constexpr int kBurst = 5;

    ParticlesController() = default;
    ParticlesController(const ParticlesController& other);

    // Subscribes to the particle requests.
    void OnSyncStart() override;
    void TriggerParticles(OnTriggerParticles triggerParticles);
    // The effect of a kind, or nullptr when none is assigned (or the kind is unknown).
    ParticleSystem* ReturnParticles(ParticlesType type) const;

private:
    ParticleSystem* _treeParticles = nullptr;
    ParticleSystem* _stoneParticles = nullptr;
    ParticleSystem* _cannonParticles = nullptr;
    ParticleSystem* _coalParticle = nullptr;
    ParticleSystem* _enemySpawnParticle = nullptr;
    ParticleSystem* _dragonParticle = nullptr;
    ParticleSystem* _enemyParticle = nullptr;
    ParticleSystem* _houseUpgradeParticle = nullptr;
};

}  // namespace isles
