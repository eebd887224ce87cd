#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace isles {

class World;

// Where the game's content is unless told otherwise: the content folder of the source tree.
std::filesystem::path DefaultContentDir();

// Settings shared by every way of running the game.
struct HostOptions {
    std::filesystem::path contentDir = DefaultContentDir();
    // Build index of the first scene (-1: the boot scene).
    int level = -1;
    // A scene file of the content folder to start in instead ("Level1" or "Level1.json"), listed
    // in build.json or not; empty: use level.
    std::string scene;
    // Reload a scene when its file, or a content file it uses, is saved.
    bool watch = false;
    // Preference database (empty: the player's own, in the user data folder).
    std::filesystem::path prefsPath;
    // Scripted pointer and key timeline for headless runs (empty: none). A recorded session's
    // script also gives the seed, the first scene and the saved preferences it started with, for
    // whichever of them these options leave unset.
    std::filesystem::path inputPath;
    // Seed of the global random generator (unset: the input script's, else 1).
    std::optional<std::uint64_t> seed;
    // Writes the input the game receives to this file as a script that plays the run again
    // (empty: none).
    std::filesystem::path recordPath;
    // A bot plays through pointer input (instead of a script or a person).
    bool autoplay = false;
};

// Sets a world up for the game: registers the classes, adds the engine systems, reads the
// content folder's build list and loads the first scene. Shared by the headless run,
// screenshots and the window.
class GameHost {
public:
    explicit GameHost(World& world);

    // False, with the reasons logged, when the content or the first scene cannot be loaded or
    // the recording cannot be written.
    bool Start(const HostOptions& options);

    // How many frames the input script's recorded session lasted, when it says.
    std::optional<long long> RecordedFrames() const { return _recordedFrames; }

private:
    // The build index of a scene file, added after the build list's last when the list does not
    // name it; -1, with the reason logged, when there is no such scene file.
    int SceneIndex(const std::string& scene);

    World& _world;
    std::optional<long long> _recordedFrames;
};

}  // namespace isles
