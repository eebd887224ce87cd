#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameClasses.h"

namespace isles {
namespace {

namespace fs = std::filesystem;

// A component with the usual mix of editor fields: numbers, a list and references by path.
class BenchStats : public Component {
public:
    static void Describe(ClassInfo<BenchStats>& c) {
        c.Base<Component>()
            .Field("_health", &BenchStats::_health)
            .Field("_speed", &BenchStats::_speed)
            .Field("_waypoints", &BenchStats::_waypoints)
            .Field("_target", &BenchStats::_target)
            .Field("_anchor", &BenchStats::_anchor);
    }
    int _health = 0;
    float _speed = 0.0f;
    std::vector<Vec3> _waypoints;
    GameObject* _target = nullptr;
    Transform* _anchor = nullptr;
};

fs::path ContentDir() {
    return fs::path(__FILE__).parent_path().parent_path() / "content";
}

// Times building one scene file into a fresh scene, with prefabs and assets already in the
// library as they are after the first scene of a run.
void TimeBuild(benchmark::State& state, const fs::path& contentDir, const std::string& file) {
    Log::SetConsoleEnabled(false);
    RegisterGameClasses();
    ClassRegistry::Of<BenchStats>();
    World world;
    auto* library = world.AddSystem(std::make_unique<ContentLibrary>(world, contentDir));
    std::size_t objects = 0;
    for (auto _ : state) {
        Scene scene(world, "Bench", -1, false);
        ContentErrors errors;
        if (!library->BuildScene(file, scene, errors)) {
            state.SkipWithError(errors.Lines().front().c_str());
            return;
        }
        objects = scene.ObjectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate);
}

// The largest scene file of the game's content folder.
void BM_LoadLargestContentScene(benchmark::State& state) {
    fs::path largest;
    std::uintmax_t largestSize = 0;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "scenes")) {
        if (entry.path().extension() == ".json" && entry.file_size() > largestSize) {
            largest = entry.path();
            largestSize = entry.file_size();
        }
    }
    if (largest.empty()) {
        state.SkipWithError("content/scenes holds no scene file");
        return;
    }
    state.SetLabel(largest.filename().string() + ", " + std::to_string(largestSize) + " bytes");
    TimeBuild(state, ContentDir(), largest.filename().string());
}
BENCHMARK(BM_LoadLargestContentScene)->Unit(benchmark::kMicrosecond);

// A generated level of the size the game's levels grow to: islands of objects with components
// and references, and prefab instances with overrides.
void BM_LoadGeneratedScene(benchmark::State& state) {
    const int islands = static_cast<int>(state.range(0));
    fs::path dir = fs::temp_directory_path() / "isles-scene-load-bench";
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "Tree.json") << R"({"root": {"name": "Tree", "layer": 7,
        "components": [{"class": "BenchStats", "fields": {"_health": 3, "_anchor": "Tree/Trunk/Top"}}],
        "children": [{"name": "Trunk", "children": [{"name": "Top", "transform": {"position": [0, 2, 0]}}]}]}})";
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < islands; ++i) {
        std::string name = "Island " + std::to_string(i);
        nlohmann::json children = nlohmann::json::array();
        for (int j = 0; j < 8; ++j) {
            children.push_back({{"prefab", "Tree.json"},
                                {"name", "Tree " + std::to_string(j)},
                                {"transform", {{"position", {j, 0, i}}, {"rotation", {0, j * 45, 0}}}},
                                {"overrides", {{"Trunk", {{"transform", {{"scale", {1, 1.5, 1}}}}}}}}});
        }
        for (int j = 0; j < 4; ++j) {
            children.push_back({{"name", "Stone " + std::to_string(j)},
                                {"layer", 7},
                                {"transform", {{"position", {j, 0, -i}}}},
                                {"components",
                                 {{{"class", "BenchStats"},
                                   {"fields",
                                    {{"_health", 5},
                                     {"_speed", 1.5},
                                     {"_waypoints", {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}},
                                     {"_target", name + "/Tree 0/Trunk"},
                                     {"_anchor", name}}}}}}});
        }
        objects.push_back({{"name", name}, {"layer", 6}, {"children", children}});
    }
    std::ofstream(dir / "scenes" / "Generated.json") << nlohmann::json{{"objects", objects}}.dump(2);
    TimeBuild(state, dir, "Generated.json");
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadGeneratedScene)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isles
