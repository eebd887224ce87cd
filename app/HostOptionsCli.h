#pragma once

#include <CLI/CLI.hpp>

#include "app/GameHost.h"

namespace isles {

// Accepts a finite number of 0 or more; anything else is refused, naming what was given.
const CLI::Validator& NotNegative();

// Declares the options every game-running subcommand shares (--level, --content, --watch).
void AddHostOptions(CLI::App& command, HostOptions& options);
// Declares --record, for the subcommands whose input is worth playing again.
void AddRecordOption(CLI::App& command, HostOptions& options);

// The longest headless run, in frames of 1/60 s and in game seconds (about eleven days).
inline constexpr long long kMaxFrames = 60'000'000;
inline constexpr double kMaxSeconds = 1'000'000.0;

// Accepts a finite number of game seconds from 0 to kMaxSeconds.
CLI::Validator GameSeconds();
// Accepts a whole number of frames from 0 to kMaxFrames.
CLI::Validator FrameCount();
// Accepts a seed: a whole number that fits the random generator's 64 bits (a minus sign or
// more digits would be wrapped into another seed without a word).
CLI::Validator SeedNumber();

}  // namespace isles
