#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"

namespace isles {

namespace {

const char* TypeName(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return "an integer";
        case 1:
            return "a float";
        default:
            return "a string";
    }
}

}  // namespace

template <typename T>
T PrefsStore::Get(const std::string& key, const T& defaultValue) const {
    std::optional<PrefValue> value = Read(key);
    if (!value) {
        return defaultValue;
    }
    if (const T* typed = std::get_if<T>(&*value)) {
        return *typed;
    }
    Log::Error("Preference \"{}\" holds {}, not {}; reading the default instead", key, TypeName(*value),
               TypeName(PrefValue(T{})));
    return defaultValue;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    Write(key, value);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

nlohmann::json PrefsStore::ToJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const PrefEntry& entry : Entries()) {
        std::visit([&](const auto& value) { object[entry.key] = value; }, entry.value);
    }
    return object;
}

}  // namespace isles
