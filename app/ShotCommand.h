#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "app/GameHost.h"

namespace isles {

// Settings of a screenshot.
struct ShotOptions {
    HostOptions host;
    // Game times of the pictures, in order, each written to the file at the same place in out.
    std::vector<double> at{2.0};
    std::string size = "720x1280";
    std::vector<std::string> out;
    // Path of an object of the scene to show selected in the inspector, with its gizmos; empty
    // for the game's picture alone.
    std::string inspect;
};

// Declares `isles shot`.
CLI::App* AddShotCommand(CLI::App& app, ShotOptions& options);

// Runs headless to the given game time and writes the frame (interface included) as a PNG.
int RunShot(const ShotOptions& options);

}  // namespace isles
