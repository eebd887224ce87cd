#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/signals/SignalBus.h"
#include "tests/support/AllocationCounter.h"

namespace isles {
namespace {

struct Ping : ISignal {
    int value = 1;
    float weight = 0.5f;
};

// The work every handler does, the same whichever way it is called.
struct Handler {
    long long total = 0;
    [[gnu::noinline]] void OnPing(Ping ping) { total += ping.value; }
};

// Times one fire per iteration (after a first one that may set things up) and reports the time per
// handler and the heap allocations per fire.
template <typename Fire>
void MeasureFires(benchmark::State& state, Fire fire) {
    fire();
    testing::AllocationCounter allocations;
    for (auto _ : state) {
        fire();
        benchmark::ClobberMemory();
    }
    // Read before the counters are set: adding a counter allocates.
    auto allocationsMade = static_cast<double>(allocations.Count());
    auto iterations = static_cast<double>(state.iterations());
    state.counters["per_handler"] =
        benchmark::Counter(iterations * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_fire"] = allocationsMade / iterations;
}

void BM_SignalBusFire(benchmark::State& state) {
    std::vector<Handler> handlers(static_cast<std::size_t>(state.range(0)));
    SignalBus bus;
    for (Handler& handler : handlers) {
        bus.Sub<&Handler::OnPing>(&handler);
    }
    MeasureFires(state, [&] { bus.Fire(Ping{}); });
}

// The same work done by components whose handler is marked in their class table, as the
// container subscribes game components.
class HandlerComponent : public Component {
public:
    static void Describe(ClassInfo<HandlerComponent>& c) {
        c.Base<Component>();
        c.Sub<&HandlerComponent::OnPing>("OnPing");
    }
    [[gnu::noinline]] void OnPing(Ping ping) { total += ping.value; }
    long long total = 0;
};

void BM_SignalBusFireMarkedComponents(benchmark::State& state) {
    World world;
    Scene& scene = world.Scenes().CreateEmptyScene("Bench");
    SignalBus bus;
    const HandlerInfo& handler = ClassRegistry::Of<HandlerComponent>().Handlers()[0];
    for (int i = 0; i < state.range(0); ++i) {
        bus.Sub(typeid(Ping), *scene.CreateObject("Handler")->AddComponent<HandlerComponent>(), handler);
    }
    MeasureFires(state, [&] { bus.Fire(Ping{}); });
}

void BM_RawFunctionLoop(benchmark::State& state) {
    std::vector<Handler> handlers(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(Ping)>> functions;
    for (Handler& handler : handlers) {
        functions.emplace_back([&handler](Ping ping) { handler.OnPing(ping); });
    }
    MeasureFires(state, [&] {
        for (const auto& function : functions) {
            function(Ping{});
        }
    });
}

void BM_BoostSignals2(benchmark::State& state) {
    std::vector<Handler> handlers(static_cast<std::size_t>(state.range(0)));
    boost::signals2::signal<void(Ping)> signal;
    for (Handler& handler : handlers) {
        signal.connect([&handler](Ping ping) { handler.OnPing(ping); });
    }
    MeasureFires(state, [&] { signal(Ping{}); });
}

BENCHMARK(BM_SignalBusFire)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_SignalBusFireMarkedComponents)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RawFunctionLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BoostSignals2)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
}  // namespace isles
