// Cost of one frame of running position tweens with easing: the engine's tween step, and the
// same tweens stepped with tweeny and written to the same transforms, for comparison.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace isles {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs (a million frames), for both engines.
constexpr float kDuration = 1.0e6f * kFrame;
// tweeny counts time in whatever unit it is stepped by: here frames.
constexpr int kDurationFrames = 1000000;

// A world with `count` objects spread over a line, each with a target of its own.
struct MoverScene {
    explicit MoverScene(int count) {
        Log::SetConsoleEnabled(false);
        Scene& scene = world.Scenes().CreateEmptyScene("Bench");
        transforms.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Transform* transform = scene.CreateObject("Mover")->GetTransform();
            transform->SetPosition({static_cast<float>(i), 0, 0});
            transforms.push_back(transform);
        }
    }
    static Vec3 Target(int i) { return {static_cast<float>(i), 10, static_cast<float>(i % 7)}; }

    World world;
    std::vector<Transform*> transforms;
};

void EngineTweens(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    MoverScene scene(count);
    TweenEngine& engine = TweenEngine::Of(scene.world);
    for (int i = 0; i < count; ++i) {
        Tweens::Move(scene.transforms[static_cast<std::size_t>(i)], MoverScene::Target(i), kDuration)
            .SetEase(Ease::OutQuad);
    }
    Time& time = scene.world.GetTime();
    for (auto _ : state) {
        time.time += kFrame;
        engine.FrameStep(scene.world);
    }
    benchmark::DoNotOptimize(scene.transforms.back()->Position());
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per tween and frame; printed with its unit prefix (120ns, 1.2us).
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void TweenyTweens(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    MoverScene scene(count);
    using Mover = tweeny::tween<float, float, float>;
    std::vector<Mover> tweens;
    tweens.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec3 from = scene.transforms[static_cast<std::size_t>(i)]->Position();
        Vec3 to = MoverScene::Target(i);
        tweens.push_back(tweeny::from(from.x, from.y, from.z)
                             .to(to.x, to.y, to.z)
                             .during(kDurationFrames)
                             .via(tweeny::easing::quadraticOut));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            const auto& values = tweens[i].step(1);
            scene.transforms[i]->SetPosition({values[0], values[1], values[2]});
        }
    }
    benchmark::DoNotOptimize(scene.transforms.back()->Position());
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per tween and frame; printed with its unit prefix (120ns, 1.2us).
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(EngineTweens)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(TweenyTweens)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace isles
