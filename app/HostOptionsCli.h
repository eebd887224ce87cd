#pragma once

#include <CLI/CLI.hpp>

#include "app/GameHost.h"

namespace isles {

// Accepts a finite number of 0 or more; anything else is refused, naming what was given.
const CLI::Validator& NotNegative();

// Declares the options every game-running subcommand shares (--level, --content, --watch).
void AddHostOptions(CLI::App& command, HostOptions& options);

}  // namespace isles
