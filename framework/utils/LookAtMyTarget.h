#pragma once

#include "engine/core/Math.h"

namespace isles {

class Transform;

// Turning a transform towards a point a little at a time.
class LookAtMyTarget final {
public:
    LookAtMyTarget() = delete;

    // Turns lookingTransform's world rotation towards the one that looks from its position at
    // target (world up as up), by the fraction rotationDeltaTime: 0 keeps it, 1 looks straight at
    // the target, values outside [0, 1] act as the nearer bound. A target at the transform's own
    // position gives no direction, and the rotation stays.
    static void LookAtThis(Transform& lookingTransform, Vec3 target, float rotationDeltaTime);
};

}  // namespace isles
