#pragma once

#include <nlohmann/json.hpp>

#include "framework/signals/ISignal.h"
#include "game/presentation/CamerasType.h"

namespace isles {

// Asks the camera director for a camera: Main and Fly switch to it, InitialCamera plays the
// return-to-start sequence.
struct TriggerCamera : ISignal {
    isles::CamerasType CamerasType = isles::CamerasType::Main;

    TriggerCamera() = default;
    explicit TriggerCamera(isles::CamerasType camerasType) : CamerasType(camerasType) {}

    nlohmann::json ToJson() const { return {{"CamerasType", CamerasType}}; }
};

}  // namespace isles
