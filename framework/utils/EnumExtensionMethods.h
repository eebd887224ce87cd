#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "engine/core/Random.h"

namespace isles {

// Random picks among the values of an enumeration.
//
// C++ cannot list an enumeration's values by itself, so an enumeration that is picked from
// declares them next to itself, found by argument-dependent lookup:
//     enum class ResourceType { Wood, Stone, Coal };
//     constexpr std::array<ResourceType, 3> EnumValues(ResourceType) { return {...}; }
namespace EnumExtensionMethods {

template <typename T>
concept ListedEnum = std::is_enum_v<T> && requires(T value) {
    std::size(EnumValues(value));
};

// One of T's declared values, each equally likely, drawn from the engine's global generator.
// The argument only names the type.
template <ListedEnum T>
T GetRandomEnum(T = T{}) {
    const auto values = EnumValues(T{});
    auto count = static_cast<int>(std::size(values));
    if (count == 0) {
        return T{};
    }
    return *(std::begin(values) + Random::Global().Range(0, count));
}

}  // namespace EnumExtensionMethods

}  // namespace isles
