// A whole headless frame (logic and physics) of level 1 while the character keeps chopping in the
// forest: it walks there, lifts the finger and swings at the trees for the rest of the run, its
// stack full after the first minute. Measured after 60 s and after 600 s of such play, to show that
// a frame costs the same however long the chopping goes on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "game/resources/StackableObject.h"

namespace isles {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 3000;

// Start the level, walk up and to the right into the forest, then lift the finger.
const char* const kChop = R"({"screen": [720, 1280], "events": [
    {"t": 0.3, "tap": [360, 640]},
    {"t": 0.6, "pointer": "down", "x": 360, "y": 400},
    {"t": 0.7, "pointer": "move", "x": 400, "y": 520},
    {"t": 2.2, "pointer": "up"}]})";

using Clock = std::chrono::steady_clock;

void BM_Level1FrameWhileChopping(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const float warmup = static_cast<float>(state.range(0));
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / "isles-bench-prefs.sqlite";
    std::filesystem::remove(prefs);
    World world;
    GameHost host(world);
    HostOptions options;
    options.contentDir = ISLES_BENCH_CONTENT_DIR;
    options.level = 1;
    options.prefsPath = prefs;
    Result<InputScript> script = InputScript::Parse(nlohmann::json::parse(kChop), "chop");
    if (!script || !host.Start(options)) {
        state.SkipWithError("level 1 did not start");
        return;
    }
    Input::Of(world).Play(script.Value());
    const long long warmupFrames = std::llround(warmup / kFrame);
    for (long long i = 0; i < warmupFrames; ++i) {
        world.Step(kFrame);
    }
    std::vector<double> frames;
    frames.reserve(kMeasuredFrames);
    std::size_t lying = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        world.Step(kFrame);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        lying = std::max(lying, StackableObject::LyingCount());
    }
    std::sort(frames.begin(), frames.end());
    double total = 0;
    for (double us : frames) {
        total += us;
    }
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    // Game seconds played per wall-clock second.
    state.counters["times_real_time"] = static_cast<double>(frames.size()) * kFrame * 1e6 / total;
    state.counters["pieces_lying"] = static_cast<double>(lying);
    // Bodies in the simulation: a settled piece has switched its body off.
    std::size_t simulated = 0;
    std::size_t awake = 0;
    for (Rigidbody* body : world.ActiveScene()->FindObjectsOfType<Rigidbody>()) {
        simulated += body->Enabled() ? 1 : 0;
        awake += body->Enabled() && !body->IsSleeping() ? 1 : 0;
    }
    state.counters["bodies_awake"] = static_cast<double>(awake);
    state.counters["bodies"] = static_cast<double>(simulated);
    std::filesystem::remove(prefs);
}
BENCHMARK(BM_Level1FrameWhileChopping)
    ->ArgName("after_s")
    ->Arg(60)
    ->Arg(600)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace isles
