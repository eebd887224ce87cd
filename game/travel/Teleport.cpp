#include "game/travel/Teleport.h"

#include "engine/fx/ParticleSystem.h"

namespace isles {

void Teleport::Describe(ClassInfo<Teleport>& c) {
    c.Base<InjectedMono>();
    c.Field("_portal", &Teleport::_portal);
    c.Field("_sparkles", &Teleport::_sparkles);
}

void Teleport::StopAndStart() {
    StartRoutine(StopAndStart_Routine());
}

Routine Teleport::StopAndStart_Routine() {
    if (_portal) {
        _portal->Stop();
    }
    if (_sparkles) {
        _sparkles->Play();
    }
    co_await WaitSeconds{kPauseTime};
    if (_portal) {
        _portal->Play();
    }
}

}  // namespace isles
