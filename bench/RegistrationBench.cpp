#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/di/GeneralInstaller.h"
#include "framework/di/InjectedMono.h"
#include "framework/di/ServiceList.h"
#include "framework/flow/SystemObject.h"
#include "framework/runtime/WaitSystem.h"
#include "framework/signals/SignalBus.h"

namespace isles {
namespace {

struct Hit : ISignal {};
struct Miss : ISignal {};

// Services of a few classes, so that In fields have to look past the ones of other classes.
template <int N>
class Service : public Component {
public:
    static void Describe(ClassInfo<Service>& c) { c.template Base<Component>(); }
};

class Part : public Component {
public:
    static void Describe(ClassInfo<Part>& c) { c.Base<Component>(); }
};

// Six marked fields and two handlers, on top of what every injected component has.
class Registered : public InjectedMono {
public:
    static void Describe(ClassInfo<Registered>& c) {
        c.Base<InjectedMono>();
        c.In("_last", &Registered::_last);
        c.In("_middle", &Registered::_middle);
        c.In("_waitSystem", &Registered::_waitSystem);
        c.Get("_part", &Registered::_part);
        c.GetChild("_parts", &Registered::_parts);
        c.Find("_found", &Registered::_found);
        c.Sub<&Registered::OnHit>("OnHit");
        c.Sub<&Registered::OnMiss>("OnMiss");
    }
    void OnHit(Hit) {}
    void OnMiss(Miss) {}

    Service<9>* _last = nullptr;
    Service<4>* _middle = nullptr;
    WaitSystem* _waitSystem = nullptr;
    Part* _part = nullptr;
    std::vector<Part*> _parts;
    Part* _found = nullptr;
};

template <int... N>
void AddServices(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Service<N>>(), ...);
}

// Registering one component with a container of 50 services: filling its fields and subscribing
// its handlers (and unsubscribing them again, so that the bus does not grow from run to run).
void BM_RegisterComponent(benchmark::State& state) {
    World world;
    Scene& scene = world.Scenes().CreateEmptyScene("Bench");
    GameObject* system = CreateSystemObject(scene);
    // The system object holds MonoDI, WaitSystem, TimeServiceMono: 47 more make 50.
    for (int i = 0; i < 4; ++i) {
        AddServices(*system, std::make_integer_sequence<int, 10>{});
    }
    AddServices(*system, std::make_integer_sequence<int, 7>{});
    GameObject* host = scene.CreateObject("Host");
    host->AddComponent<Part>();
    scene.CreateObject("Child", host->GetTransform())->AddComponent<Part>();
    auto* registered = host->AddComponent<Registered>();

    SignalBus bus;
    ServiceList services;
    for (Component* component : system->Components()) {
        if (!component->Class().IsBuiltin()) {
            services.Add(*component);
        }
    }
    services.Add(bus, *system);
    GeneralInstaller installer;
    for (auto _ : state) {
        installer.Inject(*registered, services);
        installer.SubscribeSignals(bus, *registered);
        installer.UnSubscribeSignals(bus, *registered);
        benchmark::DoNotOptimize(registered->_found);
    }
    if (!registered->_last || !registered->_middle || !registered->_waitSystem || !registered->_part ||
        registered->_parts.size() != 2 || !registered->_found) {
        state.SkipWithError("the component was not fully injected");
    }
}

BENCHMARK(BM_RegisterComponent);

}  // namespace
}  // namespace isles
