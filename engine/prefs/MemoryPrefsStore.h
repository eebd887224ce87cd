#pragma once

#include <map>

#include "engine/prefs/PrefsStore.h"

namespace isles {

// A preference store that lives in memory only: for tests and for runs that must not touch
// the player's file.
class MemoryPrefsStore final : public PrefsStore {
public:
    std::vector<PrefEntry> Entries() const override;

protected:
    std::optional<PrefValue> Read(const std::string& key) const override;
    void Write(const std::string& key, const PrefValue& value) override {
        _values[key] = value;
        Stored(key, value);
    }
    void Erase(const std::string& key) override {
        _values.erase(key);
        Stored(key, std::nullopt);
    }
    void EraseAll() override {
        _values.clear();
        Stored({}, std::nullopt);
    }

private:
    std::map<std::string, PrefValue> _values;
};

}  // namespace isles
