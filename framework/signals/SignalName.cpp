#include "framework/signals/SignalName.h"

#include "engine/core/ClassInfo.h"

namespace isles {

std::string ShortTypeName(std::type_index type) {
    std::string name = detail::DemangledName(type);
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace isles
