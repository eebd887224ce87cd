#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPrefsStore.h"

namespace isles {

namespace {

std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> current = std::make_unique<MemoryPrefsStore>();
    return current;
}

}  // namespace

PrefsStore& PlayerPrefs::Store() {
    return *Current();
}

std::unique_ptr<PrefsStore> PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    if (!store) {
        store = std::make_unique<MemoryPrefsStore>();
    }
    Current().swap(store);
    return store;
}

}  // namespace isles
