#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/di/GeneralInstaller.h"
#include "framework/di/ServiceList.h"
#include "framework/signals/SignalBus.h"

namespace isles {

class InjectedMono;

// The scene's dependency-injection container, one per scene on its system object. It offers the
// system object's components (and the scene singletons, and its signal bus) to In fields, fills
// and subscribes every InjectedMono at creation and runs their start-up steps in order.
class MonoDI : public Component {
public:
    static void Describe(ClassInfo<MonoDI>& c) { c.Base<Component>(); }

    MonoDI() = default;
    // A copy is a new container: no services, nothing waiting, an empty bus.
    MonoDI(const MonoDI& other) : Component(other) {}

    // The container of the active scene, found (and initialised) on first request; nullptr when
    // the scene has none. A destroyed container counts as absent.
    static MonoDI* Instance();

    // Builds the service list: the script components of the system object and its active
    // descendants in hierarchy order, then the scene singletons, then the bus.
    void Init();
    // Start-up of every component registered so far: OnSyncStart of all, then OnSyncAfterStart
    // and the last-call routine of each. Later components start as they register.
    void Start() override;

    // Injects and subscribes a component; starts it at once if the container has started.
    void FixDependencies(InjectedMono& injectedMono);
    // Unsubscribes the component's Sub-marked handlers.
    void ClearObject(InjectedMono& injectedMono);
    // Drops every subscription on the scene's bus.
    void ClearAll();

private:
    // OnSyncStart, then OnSyncStartInternal, each logged if it throws.
    static void StartNow(InjectedMono& injectedMono);

    static Ref<MonoDI> _instance;

    ServiceList _toInject;
    GeneralInstaller _generalInstaller;
    std::vector<Ref<InjectedMono>> _injectOnStart;
    bool _wasStart = false;
    SignalBus _signal;
};

}  // namespace isles
