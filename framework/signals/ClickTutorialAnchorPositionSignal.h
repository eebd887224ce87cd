#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "framework/signals/ISignal.h"

namespace isles {

// Places the tutorial hand, then starts (true) or stops (false) its animation.
struct ClickTutorialAnchorPositionSignal : ISignal {
    bool IsActive = false;
    // x and y are the hand's anchored screen position.
    Vec3 Position;

    ClickTutorialAnchorPositionSignal() = default;
    ClickTutorialAnchorPositionSignal(bool isActive, Vec3 position)
        : IsActive(isActive), Position(position) {}

    nlohmann::json ToJson() const {
        return {{"IsActive", IsActive}, {"Position", FieldCodec<Vec3>::Write(Position)}};
    }
};

}  // namespace isles
