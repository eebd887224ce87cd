#pragma once

#include <memory>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace isles {

// Makes a store the current preferences for the life of a scope (an empty in-memory one unless
// given), then puts the previous store back. Tests use it to start from known preferences.
class ScopedPrefs {
public:
    explicit ScopedPrefs(std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>())
        : _store(store.get()), _previous(PlayerPrefs::Use(std::move(store))) {}
    ~ScopedPrefs() { PlayerPrefs::Use(std::move(_previous)); }
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    // The store installed by this scope.
    PrefsStore& Store() const { return *_store; }

private:
    PrefsStore* _store;
    std::unique_ptr<PrefsStore> _previous;
};

}  // namespace isles
