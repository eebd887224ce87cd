#include "game/enemies/Tower.h"

#include "engine/fx/ParticleSystem.h"
#include "framework/runtime/WaitSystem.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/SignalBus.h"

namespace isles {

void Tower::Describe(ClassInfo<Tower>& c) {
    c.Base<InjectedMono>();
    c.In("_waitSystem", &Tower::_waitSystem);
    c.Field("_particles", &Tower::_particles);
}

void Tower::OnSyncStart() {
    _signalBus->Sub<&Tower::OnFinish>(this);
}

void Tower::OnFinish(FinishSignal) {
    if (!_waitSystem) {
        return;
    }
    _waitSystem->WaitRoutine(kShowDelay, BoundCallback(*this, [this] { StartRoutine(TriggerParticles()); }));
}

Routine Tower::TriggerParticles() {
    // By index: the list is the tower's own and does not change while the show runs.
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        for (ParticleSystem* system : _particles[i]._particles) {
            if (system) {
                system->Play();
            }
        }
        co_await WaitSeconds{_particles[i].delay};
    }
}

}  // namespace isles
