#pragma once

#include <nlohmann/json.hpp>

#include "framework/signals/ISignal.h"

namespace isles {

// Starts (true) or stops (false) the tutorial hand's animation.
struct ClickTutorialSignal : ISignal {
    bool IsActive = false;

    ClickTutorialSignal() = default;
    explicit ClickTutorialSignal(bool isActive) : IsActive(isActive) {}

    nlohmann::json ToJson() const { return {{"IsActive", IsActive}}; }
};

}  // namespace isles
