#pragma once

#include "engine/core/Math.h"

namespace isles {

// Where a camera is, which way it looks and how wide it sees.
struct CameraState {
    Vec3 position;
    Quat rotation;
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;

    // The state a fraction t of the way from a to b.
    static CameraState Blend(const CameraState& a, const CameraState& b, float t) {
        return {Vec3::Lerp(a.position, b.position, t), Quat::Slerp(a.rotation, b.rotation, t),
                Lerp(a.fieldOfView, b.fieldOfView, t)};
    }
};

}  // namespace isles
