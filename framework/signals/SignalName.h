#pragma once

#include <string>
#include <typeindex>

namespace isles {

// A type's name without its namespace ("FinishSignal"), for logs and signal reports.
std::string ShortTypeName(std::type_index type);

// The short name of a signal record type, computed once per type.
template <typename T>
const std::string& SignalName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace isles
