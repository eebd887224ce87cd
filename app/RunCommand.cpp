#include "app/RunCommand.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/GameHost.h"
#include "app/HostOptionsCli.h"
#include "app/ResidentMemory.h"
#include "app/RunSummary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/EventLog.h"
#include "game/autoplay/Autoplay.h"

namespace isles {

CLI::App* AddRunCommand(CLI::App& app, RunOptions& options) {
    CLI::App* run = app.add_subcommand("run", "Run the game headless and print a JSON summary");
    run->add_flag("--headless", options.headless, "Run without a window (the only mode of run)");
    auto* seconds =
        run->add_option("--seconds", options.seconds, "Game seconds to simulate")->check(GameSeconds());
    run->add_option("--frames", options.frames, "Frames to run")->check(FrameCount())->excludes(seconds);
    AddHostOptions(*run, options.host);
    AddRecordOption(*run, options.host);
    run->add_flag("--keep-playing", options.keepPlaying,
                  "With --autoplay: go on into the next level after a won one until the time is up")
        ->needs(run->get_option("--autoplay"));
    run->add_option("--memory-every", options.memoryEvery,
                    "Log the resident memory every this many game seconds (for soak runs)")
        ->check(GameSeconds());
    run->add_option("--events", options.eventsPath,
                    "Write one JSON line per signal, analytics call, haptic pulse "
                    "and scene load to this file");
    return run;
}

int RunHeadless(const RunOptions& options) {
    // Standard output carries the summary; everything logged goes to standard error.
    constexpr float kFrame = 1.0f / 60.0f;
    World world;
    if (!options.eventsPath.empty() && !EventLog::Open(options.eventsPath, world)) {
        std::cerr << "isles: cannot write the events file " << options.eventsPath << "\n";
        return 2;
    }
    GameHost host(world);
    if (!host.Start(options.host)) {
        std::cerr << "isles: the game could not start (see the errors above)\n";
        return 1;
    }
    // A recorded session plays as long as it went.
    long long frames =
        host.RecordedFrames().value_or(options.host.autoplay ? std::llround(kAutoplaySeconds / kFrame) : 600);
    if (options.frames) {
        frames = *options.frames;
    } else if (options.seconds) {
        frames = std::llround(*options.seconds / kFrame);
    }
    if (frames > kMaxFrames) {
        std::cerr << "isles: the input script's \"frames\" " << frames << " is more than " << kMaxFrames
                  << "\n";
        return 1;
    }
    const Autoplay* bot = world.GetSystem<Autoplay>();
    long long sampleFrames = 0;
    if (options.memoryEvery) {
        sampleFrames = std::max(1LL, std::llround(*options.memoryEvery / kFrame));
    }
    for (long long i = 0; i < frames; ++i) {
        world.Step(kFrame);
        if (sampleFrames > 0 && (i + 1) % sampleFrames == 0) {
            if (std::optional<long long> resident = ResidentKiB()) {
                Log::Info("Resident memory at game second {:.0f}: {} KiB", world.GetTime().time, *resident);
            }
        }
        // A run that could not load a scene it asked for shows nothing of the game.
        if (const std::string& failed = world.Scenes().FirstFailedLoad(); !failed.empty()) {
            std::cerr << "isles: the scene " << failed << " could not be loaded (see the errors above)\n";
            return 1;
        }
        // The won level's Next was pressed: the run ends before the next level loads, so the
        // summary tells of the level played.
        if (bot && !options.keepPlaying && bot->PressedNext() && world.Scenes().HasPendingLoad()) {
            break;
        }
    }
    if (const InputRecorder* recorder = Input::Of(world).Recorder(); recorder && !recorder->Ok()) {
        std::cerr << "isles: cannot write the recording " << recorder->Path().string() << "\n";
        return 1;
    }
    if (!EventLog::Close()) {
        std::cerr << "isles: cannot write the events file " << options.eventsPath << "\n";
        return 1;
    }
    std::cout << BuildRunSummary(world).dump() << std::endl;
    if (!std::cout) {
        std::cerr << "isles: cannot write the summary to standard output\n";
        return 1;
    }
    return 0;
}

}  // namespace isles
