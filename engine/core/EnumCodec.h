#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"

namespace isles {

// The codec of an enumeration stored by name in scene files. An enumeration becomes an editor
// field with one line next to its table of names:
//   template <> struct FieldCodec<MyEnum> : EnumFieldCodec<MyEnum, kMyEnumNames> {};
template <typename E, const auto& Names>
struct EnumFieldCodec {
    static constexpr bool kSupported = true;

    static std::string Read(const nlohmann::json& j, E& value, FieldReadContext&) {
        if (j.is_string()) {
            for (const EnumName<E>& entry : Names) {
                if (j.get_ref<const std::string&>() == entry.name) {
                    value = entry.value;
                    return {};
                }
            }
        }
        std::string expected;
        for (const EnumName<E>& entry : Names) {
            expected += expected.empty() ? "" : ", ";
            expected += entry.name;
        }
        return "unknown value " + j.dump() + "; expected one of " + expected;
    }

    static nlohmann::json Write(const E& value) {
        for (const EnumName<E>& entry : Names) {
            if (entry.value == value) {
                return entry.name;
            }
        }
        // Only a value cast from outside the enumeration gets here; its number is all there is.
        return static_cast<std::underlying_type_t<E>>(value);
    }

    static void Remap(E&, const RemapTable&) {}

    // Every name in declaration order, for editors that offer the choice.
    static std::vector<std::string> ChoiceNames() {
        std::vector<std::string> names;
        for (const EnumName<E>& entry : Names) {
            names.emplace_back(entry.name);
        }
        return names;
    }
};

// Enumerations that declare their names through EnumNames<E> need no codec line of their own.
template <typename E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> : EnumFieldCodec<E, EnumNames<E>::kNames> {};

}  // namespace isles
