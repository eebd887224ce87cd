#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"

namespace isles {
namespace {

// One frame of a looping effect holding about state.range(0) particles.
void BM_ParticleSystemStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Random::Global().SetSeed(1);
    World world;
    Scene& scene = world.Scenes().CreateEmptyScene("Bench");
    auto* system = scene.CreateObject("Fx")->AddComponent<ParticleSystem>();
    ParticleSystemSettings& s = system->Settings();
    s.startLifetime = 2.0f;
    s.gravityModifier = 1.0f;
    s.rateOverTime = static_cast<float>(state.range(0)) / 2.0f;
    s.maxParticles = static_cast<int>(state.range(0)) * 2;
    s.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    s.colorOverLifetime.keys = {{0, Color::White()}, {1, Color::Clear()}};
    for (int i = 0; i < 180; ++i) {
        system->Step(1.0f / 60.0f);
    }
    for (auto _ : state) {
        system->Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(system->ParticleCount());
    }
    state.SetItemsProcessed(state.iterations() * system->ParticleCount());
}
BENCHMARK(BM_ParticleSystemStep)->Arg(100)->Arg(1000)->Arg(10000);

// One frame of state.range(0) animators playing the same controller with a looping event.
void BM_AnimatorFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    Scene& scene = world.Scenes().CreateEmptyScene("Bench");
    auto controller = ParseAnimatorController(nlohmann::json::parse(R"({
        "parameters": [{"name": "Blend", "type": "float"}, {"name": "Attack", "type": "trigger"}],
        "states": [{"name": "Move", "length": 0.8, "loop": true, "blendParameter": "Blend"},
                   {"name": "Attack", "length": 0.7}],
        "transitions": [{"from": "Move", "to": "Attack", "conditions": [{"parameter": "Attack"}], "duration": 0.1},
                        {"from": "Attack", "to": "Move", "exitTime": 0.9, "duration": 0.15}]
    })"),
                                              "anim/Bench.json")
                          .Value();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto* animator = scene.CreateObject("A")->AddComponent<Animator>();
        animator->SetController(controller);
        animators.push_back(animator);
    }
    int frame = 0;
    for (auto _ : state) {
        for (Animator* animator : animators) {
            animator->SetFloat("Blend", 1.0f);
            if (frame % 30 == 0) {
                animator->SetTrigger("Attack");
            }
        }
        world.Step(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace isles
