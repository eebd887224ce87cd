#pragma once

#include "engine/core/ComponentList.h"
#include "engine/core/World.h"

namespace isles {

class ParticleSystem;

// Steps every enabled particle system once per frame with the frame's scaled time, after the
// animators (whose events may emit).
class ParticleSimulation final : public WorldSystem {
public:
    static constexpr int kOrder = 150;

    int Order() const override { return kOrder; }
    void FrameStep(World& world) override;

    void Add(ParticleSystem& system) { _systems.Add(&system); }
    void Remove(ParticleSystem& system) { _systems.Remove(&system); }

private:
    ComponentList<ParticleSystem> _systems;
};

}  // namespace isles
