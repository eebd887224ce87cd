#pragma once

#include <nlohmann/json.hpp>

#include "framework/signals/ISignal.h"
#include "game/resources/ResourceType.h"

namespace isles {

// The number of carried pieces of one resource changed.
struct UpdateResourceUI : ISignal {
    // Pieces of that resource now carried.
    int count = 0;
    ResourceType _resourceType = ResourceType::Wood;

    UpdateResourceUI() = default;
    UpdateResourceUI(int count_, ResourceType resourceType) : count(count_), _resourceType(resourceType) {}

    nlohmann::json ToJson() const { return {{"count", count}, {"_resourceType", _resourceType}}; }
};

}  // namespace isles
