#pragma once

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace isles {

// The names an enumeration goes by in scene files, for field codecs that read enums by name.
// The entries are a static table: {{E::A, "A"}, {E::B, "B"}}.
template <typename E>
struct NamedEnum {
    using Entry = std::pair<E, const char*>;

    std::span<const Entry> entries;

    // The value with that name; false when no entry carries it.
    bool Find(const std::string& name, E& value) const {
        for (const Entry& entry : entries) {
            if (name == entry.second) {
                value = entry.first;
                return true;
            }
        }
        return false;
    }
    // The name of a value, or nullptr when it has none.
    const char* NameOf(E value) const {
        for (const Entry& entry : entries) {
            if (entry.first == value) {
                return entry.second;
            }
        }
        return nullptr;
    }
    // "A, B, C" for error messages.
    std::string List() const {
        std::string list;
        for (const Entry& entry : entries) {
            list += list.empty() ? "" : ", ";
            list += entry.second;
        }
        return list;
    }
    // Reads one name; returns an error text or empty.
    std::string Read(const nlohmann::json& j, E& value) const {
        if (!j.is_string()) {
            return fmt::format("expected one of {}", List());
        }
        if (!Find(j.get<std::string>(), value)) {
            return fmt::format("'{}' is not one of {}", j.get<std::string>(), List());
        }
        return {};
    }
    // Reads a flag set: one name or a list of names, combined.
    std::string ReadFlags(const nlohmann::json& j, E& value) const {
        if (j.is_string()) {
            return Read(j, value);
        }
        if (!j.is_array()) {
            return fmt::format("expected a name or a list of names out of {}", List());
        }
        std::uint32_t bits = 0;
        for (const nlohmann::json& item : j) {
            E flag{};
            std::string error = Read(item, flag);
            if (!error.empty()) {
                return error;
            }
            bits |= static_cast<std::uint32_t>(flag);
        }
        value = static_cast<E>(bits);
        return {};
    }
    // A flag set as its own name when it has one, otherwise as the list of single flags it holds.
    nlohmann::json WriteFlags(E value) const {
        if (const char* name = NameOf(value)) {
            return name;
        }
        nlohmann::json names = nlohmann::json::array();
        auto bits = static_cast<std::uint32_t>(value);
        for (const Entry& entry : entries) {
            auto flag = static_cast<std::uint32_t>(entry.first);
            // Only single-bit entries, so that composite names do not repeat flags.
            if (flag != 0 && (flag & (flag - 1)) == 0 && (bits & flag) == flag) {
                names.push_back(entry.second);
            }
        }
        return names;
    }
};

}  // namespace isles
