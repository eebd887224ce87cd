#pragma once

#include <memory>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace isles {

// The process-wide preference store that game code reads and writes through. Until the host
// installs one (OpenPrefsFile at startup), it is an empty store in memory. Main thread only.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }

    // The current store.
    static PrefsStore& Store();
    // Makes store the current one (nullptr: a fresh in-memory store) and hands back the one it
    // replaces.
    static std::unique_ptr<PrefsStore> Use(std::unique_ptr<PrefsStore> store);
};

}  // namespace isles
