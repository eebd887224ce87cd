#pragma once

#include <iterator>

#include "engine/core/EnumNames.h"
#include "engine/core/Random.h"

namespace isles {

// Random picks among the values of an enumeration: those its name table (EnumNames) declares.
namespace EnumExtensionMethods {

// One of T's declared values, each equally likely, drawn from the engine's global generator.
// The argument only names the type.
template <NamedEnum T>
T GetRandomEnum(T = T{}) {
    const auto& names = EnumNames<T>::kNames;
    auto count = static_cast<int>(std::size(names));
    return names[Random::Global().Range(0, count)].value;
}

}  // namespace EnumExtensionMethods

}  // namespace isles
