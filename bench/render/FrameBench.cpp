#include <benchmark/benchmark.h>

#include "engine/assets/ContentLibrary.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/editor/WorldView.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "game/GameClasses.h"

namespace isles {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Level 1 of the shipped content, loaded and run for a second so that everything has started.
struct LevelOne {
    World world;
    bool ready = false;
    LevelOne() {
        Log::SetConsoleEnabled(false);
        RegisterGameClasses();
        ready = UseContent(world, ISLES_BENCH_CONTENT_DIR) && world.Scenes().LoadSceneNow(1);
        world.StepFrames(60);
    }
};

// Our side of a frame: walking the scene into draw items (no GPU work).
void BM_BuildLevelOneFrame(benchmark::State& state) {
    LevelOne level;
    Camera* camera = Camera::Main();
    if (!level.ready || !camera) {
        state.SkipWithError("level 1 or its main camera did not load");
        return;
    }
    camera->SetPixelSize(kWidth, kHeight);
    std::size_t items = 0;
    for (auto _ : state) {
        RenderFrame frame = SceneRenderer::Build(*level.world.ActiveScene(), *camera);
        items = frame.items.size();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildLevelOneFrame)->Unit(benchmark::kMicrosecond);

// The whole frame through the software rasteriser; the draw calls are the figure to watch.
void BM_DrawLevelOneFrame(benchmark::State& state) {
    std::string error;
    auto target = OffscreenTarget::Create(kWidth, kHeight, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    WorldView view(target->Gl());
    if (!view.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    LevelOne level;
    if (!level.ready) {
        state.SkipWithError("level 1 did not load");
        return;
    }
    for (auto _ : state) {
        view.Draw(level.world, kWidth, kHeight, 1.0f / 60.0f);
        view.Renderer().ReadPixels(1, 1);
    }
    state.counters["drawCalls"] = view.Renderer().LastDrawCalls();
}
BENCHMARK(BM_DrawLevelOneFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace isles
