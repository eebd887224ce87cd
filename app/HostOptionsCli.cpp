#include "app/HostOptionsCli.h"

#include <cmath>
#include <string>

namespace isles {

const CLI::Validator& NotNegative() {
    static const CLI::Validator validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0.0) {
                return "must be a number of 0 or more, not '" + text + "'";
            }
            return {};
        },
        "NUMBER>=0");
    return validator;
}

void AddHostOptions(CLI::App& command, HostOptions& options) {
    command
        .add_option("--level", options.level,
                    "Build index of the scene to start in (default 0, the boot scene)")
        ->check(NotNegative());
    command.add_option("--content", options.contentDir, "Content folder (default: the game's own)")
        ->check(CLI::ExistingDirectory);
    command.add_flag("--watch", options.watch, "Reload a scene when its file is saved");
    command.add_option("--prefs", options.prefsPath, "Preference database (default: the player's own)");
    command
        .add_option("--input", options.inputPath, "Scripted pointer and key timeline (JSON, see the README)")
        ->check(CLI::ExistingFile);
}

}  // namespace isles
