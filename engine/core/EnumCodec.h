#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/FieldCodec.h"

namespace isles {

// The names an enumeration's values have in scene files. Specialise it right after the enum:
//   template <> struct EnumNames<Shape> {
//       static constexpr std::pair<Shape, const char*> kNames[] = {{Shape::Cone, "Cone"}, ...};
//   };
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kNames;
};

// The name of a value, or an empty string for a value without one.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [candidate, name] : EnumNames<E>::kNames) {
        if (candidate == value) {
            return name;
        }
    }
    return {};
}

// Editor fields of a named enumeration are written as the value's name.
template <typename E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, E& value, FieldReadContext&) {
        std::string expected;
        for (const auto& [candidate, name] : EnumNames<E>::kNames) {
            if (j.is_string() && j.get<std::string>() == name) {
                value = candidate;
                return {};
            }
            expected += expected.empty() ? "" : ", ";
            expected += name;
        }
        return "expected one of " + expected;
    }
    static nlohmann::json Write(const E& value) { return EnumName(value); }
    static void Remap(E&, const RemapTable&) {}
};

}  // namespace isles
