#include "engine/fx/ParticleSimulation.h"

#include "engine/fx/ParticleSystem.h"

namespace isles {

void ParticleSimulation::FrameStep(World& world) {
    float deltaSeconds = world.GetTime().deltaTime;
    _systems.ForEach([&](ParticleSystem& system) {
        if (system.IsActiveAndEnabled()) {
            system.Step(deltaSeconds);
        }
    });
}

}  // namespace isles
