#include "game/resources/StackSummary.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/resources/StackHandler.h"

namespace isles {

nlohmann::json StackSummary(const Scene& scene) {
    const StackHandler* stack = scene.FindObjectOfType<StackHandler>();
    if (!stack) {
        return nullptr;
    }
    nlohmann::json carried = nlohmann::json::object();
    for (ResourceType type : kResourceTypes) {
        carried[std::string(EnumToName(type))] = stack->CarriedCount(type);
    }
    return {{"carried", carried}, {"limit", stack->ReturnResourceLimiter()}};
}

}  // namespace isles
