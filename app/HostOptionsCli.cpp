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
    command.add_option("--prefs", options.prefsPath, "Preference database (default: the player's own)");
    command
        .add_option("--input", options.inputPath, "Scripted pointer and key timeline (JSON, see the README)")
        ->check(CLI::ExistingFile);
}

}  // namespace isles
