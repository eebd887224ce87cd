#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace isles {
namespace {

constexpr int kRoutines = 10000;

// Seconds per resume, shown with an SI prefix (so "8.5n" reads 8.5 ns).
void ReportPerResume(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Owner : public Component {
public:
    static void Describe(ClassInfo<Owner>& c) { c.Base<Component>(); }
};

Routine EveryFrame(long long* resumes) {
    for (;;) {
        ++*resumes;
        co_await NextFrame{};
    }
}

// One frame of a world where 10 000 routines wait one frame each; reported per resume.
void BM_RoutineResumeNextFrame(benchmark::State& state) {
    World world;
    Scene& scene = world.Scenes().CreateEmptyScene("Bench");
    Owner* owner = scene.CreateObject("Owner")->AddComponent<Owner>();
    long long resumes = 0;
    for (int i = 0; i < kRoutines; ++i) {
        owner->StartRoutine(EveryFrame(&resumes));
    }
    world.Step(1.0f / 60.0f);
    resumes = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    if (resumes != static_cast<long long>(state.iterations()) * kRoutines) {
        state.SkipWithError("not every routine resumed once per frame");
    }
    ReportPerResume(state);
}
BENCHMARK(BM_RoutineResumeNextFrame);

// The floor: a coroutine that only suspends, resumed through its bare handle.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareLoop(long long* resumes) {
    for (;;) {
        ++*resumes;
        co_await std::suspend_always{};
    }
}

void BM_BareCoroutineResume(benchmark::State& state) {
    long long resumes = 0;
    std::vector<std::coroutine_handle<>> handles;
    handles.reserve(kRoutines);
    for (int i = 0; i < kRoutines; ++i) {
        handles.push_back(BareLoop(&resumes).handle);
    }
    for (auto _ : state) {
        for (std::coroutine_handle<> handle : handles) {
            handle.resume();
        }
        benchmark::DoNotOptimize(resumes);
    }
    for (std::coroutine_handle<> handle : handles) {
        handle.destroy();
    }
    ReportPerResume(state);
}
BENCHMARK(BM_BareCoroutineResume);

}  // namespace
}  // namespace isles
