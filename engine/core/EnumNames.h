#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace isles {

// One value of an enumeration with the name scene files and preference keys use for it.
template <typename E>
struct EnumName {
    E value;
    const char* name;
};

// Declares the names of an enumeration's values. Specialise it next to the enumeration, in a
// header that includes engine/core/EnumCodec.h:
//
//     template <>
//     struct EnumNames<ResourceType> {
//         static constexpr EnumName<ResourceType> kNames[] = {
//             {ResourceType::Wood, "Wood"}, {ResourceType::Stone, "Stone"}, {ResourceType::Coal, "Coal"}};
//     };
//
// Editor fields of the enumeration are then read and written by name, and the helpers below
// turn values into names and back.
template <typename E>
struct EnumNames {};

// True when EnumNames<E> has been specialised with a kNames table.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    std::begin(EnumNames<E>::kNames);
};

// The declared name of a value, or an empty view for a value the table does not list.
template <NamedEnum E>
constexpr std::string_view EnumToName(E value) {
    for (const EnumName<E>& entry : EnumNames<E>::kNames) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

// The value declared under a name (exact spelling), or nothing.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumName<E>& entry : EnumNames<E>::kNames) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Every declared name, comma separated, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
    std::string list;
    for (const EnumName<E>& entry : EnumNames<E>::kNames) {
        if (!list.empty()) {
            list += ", ";
        }
        list += entry.name;
    }
    return list;
}

}  // namespace isles
