#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "framework/di/InjectedMono.h"
#include "game/enemies/ParticlesPerTick.h"

namespace isles {

class WaitSystem;
struct FinishSignal;

// The tower of the finale: three seconds after the level's finish it plays its bursts of
// particles one after another, as authored in the scene.
class Tower final : public InjectedMono {
public:
    static void Describe(ClassInfo<Tower>& c);

    // Seconds from the finish to the first burst.
    static constexpr float kShowDelay = 3.0f;

    Tower() = default;
    Tower(const Tower& other) : InjectedMono(other), _particles(other._particles) {}

    // Subscribes to the finish signal.
    void OnSyncStart() override;
    // Starts the show after the delay, whatever the outcome.
    void OnFinish(FinishSignal signal);
    // The bursts in order, each followed by its delay (not yet started).
    Routine TriggerParticles();

    const std::vector<ParticlesPerTick>& Bursts() const { return _particles; }

private:
    WaitSystem* _waitSystem = nullptr;
    std::vector<ParticlesPerTick> _particles;
};

}  // namespace isles
