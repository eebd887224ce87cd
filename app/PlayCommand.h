#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "app/GameHost.h"

namespace isles {

// Settings of a windowed game.
struct PlayOptions {
    HostOptions host;
    int width = 720;
    int height = 1280;
    // Closes the window after this many seconds (for smoke tests); unset: play until closed.
    std::optional<double> quitAfter;
    // Events file, as for a headless run (empty: none).
    std::string eventsPath;
};

// Declares `isles play`.
CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options);

// Opens the game window and plays until it is closed or Escape is pressed. A recorded session
// steps fixed frames of 1/60 s and prints the run summary at its end.
int RunPlay(const PlayOptions& options);

}  // namespace isles
