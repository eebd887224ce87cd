#include "framework/di/InjectedMono.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/di/MonoDI.h"
#include "framework/signals/SignalBus.h"

namespace isles {

void InjectedMono::Describe(ClassInfo<InjectedMono>& c) {
    c.Base<Component>();
    c.In("_signalBus", &InjectedMono::_signalBus);
    c.In("_sceneProgression", &InjectedMono::_sceneProgression);
}

void InjectedMono::Awake() {
    if (MonoDI* container = MonoDI::Instance()) {
        container->FixDependencies(*this);
        return;
    }
    Log::Error(
        "{} on '{}' cannot be injected: scene '{}' has no active MonoDI. Add the system object "
        "(see CreateSystemObject) to the scene.",
        Class().Name(), GetGameObject()->Name(), GetGameObject()->GetScene()->Name());
}

void InjectedMono::OnDestroy() {
    if (MonoDI* container = MonoDI::Instance()) {
        container->ClearObject(*this);
    }
}

Routine InjectedMono::OnSyncLastCallRoutine() {
    co_await NextFrame{};
}

void InjectedMono::OnSyncStartInternal() {
    OnSyncAfterStart();
    if (GetGameObject()->ActiveInHierarchy()) {
        StartRoutine(OnSyncLastCallRoutine());
    }
}

}  // namespace isles
