#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace isles {

// Where the player's preferences live when no path is given: prefs.sqlite in the platform's
// per-user data folder for the game ($XDG_DATA_HOME/isles or ~/.local/share/isles on Linux).
std::filesystem::path DefaultPrefsPath();

// Opens the preference file for play and always returns a working store. A damaged file is
// moved aside (logged as an error naming the new file) and play starts with empty
// preferences in a fresh file; a file that cannot be opened at all (no access, locked) is left
// alone, logged, and play goes on with preferences in memory only.
std::unique_ptr<PrefsStore> OpenPrefsFile(const std::filesystem::path& path);

}  // namespace isles
