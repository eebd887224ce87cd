#include "engine/prefs/MemoryPrefsStore.h"

namespace isles {

std::vector<PrefEntry> MemoryPrefsStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        entries.push_back({key, value});
    }
    return entries;
}

std::optional<PrefValue> MemoryPrefsStore::Read(const std::string& key) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace isles
