#pragma once

namespace isles {

// Parses the command line and runs the chosen subcommand; returns the process exit status.
int RunCli(int argc, char** argv);

}  // namespace isles
