#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/GameClasses.h"

namespace isles {
namespace {

namespace fs = std::filesystem;

// The first level's objects, built once into a scene that never runs.
struct Level {
    Level() {
        Log::SetConsoleEnabled(false);
        RegisterGameClasses();
        library = world.AddSystem(std::make_unique<ContentLibrary>(world, ISLES_BENCH_CONTENT_DIR));
        ContentErrors errors;
        ok = library->BuildScene("Level1.json", scene, errors);
    }
    World world;
    ContentLibrary* library = nullptr;
    Scene scene{world, "Level1", 1, false};
    bool ok = false;
};

// Reading the level's ground and obstacles and making its navigation mesh: the cost of a first
// load of the level.
void BM_NavMeshBuildLevel1(benchmark::State& state) {
    Level level;
    if (!level.ok) {
        state.SkipWithError("Level1.json did not load");
        return;
    }
    int polygons = 0;
    for (auto _ : state) {
        NavGeometry geometry = CollectStaticGeometry(level.scene, DefaultNavMeshSettings());
        std::string error;
        auto mesh = NavMesh::Build(geometry, DefaultNavMeshSettings(), error);
        polygons = mesh ? mesh->PolygonCount() : 0;
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuildLevel1)->Unit(benchmark::kMillisecond);

// Loading the level again: the ground is read and found unchanged, the cached mesh is taken.
void BM_NavMeshReloadLevel1(benchmark::State& state) {
    Level level;
    if (!level.ok) {
        state.SkipWithError("Level1.json did not load");
        return;
    }
    NavMeshSystem nav;
    nav.MeshFor(level.scene);
    for (auto _ : state) {
        nav.Invalidate();
        benchmark::DoNotOptimize(nav.MeshFor(level.scene));
    }
    state.counters["builds"] = nav.BuildCount();
}
BENCHMARK(BM_NavMeshReloadLevel1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace isles
