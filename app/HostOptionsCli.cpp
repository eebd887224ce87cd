#include "app/HostOptionsCli.h"

namespace isles {

void AddHostOptions(CLI::App& command, HostOptions& options) {
    command
        .add_option("--level", options.level,
                    "Build index of the scene to start in (default 0, the boot scene)")
        ->check(CLI::NonNegativeNumber);
    command.add_option("--content", options.contentDir, "Content folder (default: the game's own)")
        ->check(CLI::ExistingDirectory);
    command.add_flag("--watch", options.watch, "Reload a scene when its file is saved");
}

}  // namespace isles
