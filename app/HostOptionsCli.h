#pragma once

#include <CLI/CLI.hpp>

#include "app/GameHost.h"

namespace isles {

// Declares the options every game-running subcommand shares (--level, --content, --watch).
void AddHostOptions(CLI::App& command, HostOptions& options);

}  // namespace isles
