#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "app/GameHost.h"

namespace isles {

// Settings of a headless run.
struct RunOptions {
    HostOptions host;
    std::optional<double> seconds;
    std::optional<long long> frames;
    bool headless = true;
    std::string eventsPath;
    // With the bot: go on into the next level after a won one, until the run's time is up.
    bool keepPlaying = false;
    // Game seconds between two logged samples of the resident memory; none: no samples.
    std::optional<double> memoryEvery;
};

// Declares `isles run` and its options.
CLI::App* AddRunCommand(CLI::App& app, RunOptions& options);

// Game seconds an autoplay run may take when no limit is given; it ends sooner, once the bot has
// pressed the won level's Next.
inline constexpr double kAutoplaySeconds = 1800.0;

// Runs the engine loop headless with fixed 1/60 s frames and prints the JSON summary as the last
// line of standard output. Returns the exit status.
int RunHeadless(const RunOptions& options);

}  // namespace isles
