#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace isles {

// A stored preference value: an integer, a float or a string.
using PrefValue = std::variant<int, float, std::string>;

// One key with its value, as listed for run summaries and tools.
struct PrefEntry {
    std::string key;
    PrefValue value;
    bool operator==(const PrefEntry&) const = default;
};

// A key/value preference store. Typed access sits on top of a few storage operations that each
// kind of store (a database file, memory) implements. Main thread only.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // The integer under key, or defaultValue when the key is absent or holds another type.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // Stores an integer; durable when the call returns.
    void SetInt(const std::string& key, int value);
    // The float under key, or defaultValue when the key is absent or holds another type.
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    // The string under key, or defaultValue when the key is absent or holds another type.
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetString(const std::string& key, const std::string& value);
    // True when the key holds a value of any type.
    bool HasKey(const std::string& key) const { return Read(key).has_value(); }
    // Removes one key; absent keys are ignored.
    void DeleteKey(const std::string& key) { Erase(key); }
    // Removes every key.
    void DeleteAll() { EraseAll(); }

    // Every key with its value, ordered by key.
    virtual std::vector<PrefEntry> Entries() const = 0;
    // The entries as one JSON object: key to number or string.
    nlohmann::json ToJson() const;

    // Called with each change once the store holds it (a database file: once it is committed,
    // so that the change survives the process being killed): the key and its new value, or no
    // value for a removed key; an empty key with no value when every key was removed.
    using StoredHandler = std::function<void(const std::string& key, const std::optional<PrefValue>& value)>;
    void OnStored(StoredHandler handler) { _onStored = std::move(handler); }

protected:
    // The value under key, if any.
    virtual std::optional<PrefValue> Read(const std::string& key) const = 0;
    // Stores value under key, replacing what was there.
    virtual void Write(const std::string& key, const PrefValue& value) = 0;
    virtual void Erase(const std::string& key) = 0;
    virtual void EraseAll() = 0;
    // Tells the handler, if any, that a change is held.
    void Stored(const std::string& key, const std::optional<PrefValue>& value) const {
        if (_onStored) {
            _onStored(key, value);
        }
    }

private:
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const;

    StoredHandler _onStored;
};

}  // namespace isles
