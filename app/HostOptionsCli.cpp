#include "app/HostOptionsCli.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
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

CLI::Validator GameSeconds() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            errno = 0;
            char* end = nullptr;
            double value = std::strtod(input.c_str(), &end);
            // NaN passes every comparison with a bound, and a huge time rounds to no frames at all.
            if (input.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || value < 0 ||
                value > kMaxSeconds) {
                return fmt::format("must be a number of seconds from 0 to {}, not '{}'", kMaxSeconds, input);
            }
            return {};
        },
        "SECONDS");
}

CLI::Validator FrameCount() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            long long value = -1;
            auto [end, error] = std::from_chars(input.data(), input.data() + input.size(), value);
            if (error != std::errc() || end != input.data() + input.size() || value < 0 ||
                value > kMaxFrames) {
                return fmt::format("must be a whole number of frames from 0 to {}, not '{}'", kMaxFrames,
                                   input);
            }
            return {};
        },
        "FRAMES");
}

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            std::uint64_t value = 0;
            auto [end, error] = std::from_chars(input.data(), input.data() + input.size(), value);
            if (error != std::errc() || end != input.data() + input.size()) {
                return fmt::format("must be a whole number from 0 to {}, not '{}'",
                                   std::numeric_limits<std::uint64_t>::max(), input);
            }
            return {};
        },
        "SEED");
}

namespace {

// A build index: a whole number that fits an int, so that a huge one is refused with the same
// line as a negative one rather than a bare conversion error.
CLI::Validator BuildIndex() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            int value = -1;
            auto [end, error] = std::from_chars(input.data(), input.data() + input.size(), value);
            if (error != std::errc() || end != input.data() + input.size() || value < 0) {
                return fmt::format("must be a whole number of 0 or more, not '{}'", input);
            }
            return {};
        },
        "INDEX");
}

}  // namespace

void AddHostOptions(CLI::App& command, HostOptions& options) {
    command
        .add_option("--level", options.level,
                    "Build index of the scene to start in (default 0, the boot scene)")
        ->check(BuildIndex());
    command
        .add_option("--scene", options.scene,
                    "Scene file of the content folder to start in, listed in build.json or not "
                    "(such as Level1)")
        ->excludes(command.get_option("--level"));
    command.add_option("--content", options.contentDir, "Content folder (default: the game's own)")
        ->check(CLI::ExistingDirectory);
    command.add_flag("--watch", options.watch,
                     "Reload a scene when its file or a prefab or asset it uses is saved");
    command.add_option("--prefs", options.prefsPath, "Preference database (default: the player's own)");
    command
        .add_option("--input", options.inputPath, "Scripted pointer and key timeline (JSON, see the README)")
        ->check(CLI::ExistingFile);
    command
        .add_flag("--autoplay", options.autoplay,
                  "A bot plays the level with pointer input: it gathers, pays, flies, fights and "
                  "presses Next")
        ->excludes(command.get_option("--input"));
    command
        .add_option("--seed", options.seed,
                    "Seed of the global random generator (default: the input script's, else 1)")
        ->check(SeedNumber());
}

void AddRecordOption(CLI::App& command, HostOptions& options) {
    command.add_option("--record", options.recordPath,
                       "Write the input the game receives to this file, as a script that plays the "
                       "session again (see the README)");
}

}  // namespace isles
