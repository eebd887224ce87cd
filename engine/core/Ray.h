#pragma once

#include "engine/core/Math.h"

namespace isles {

// A half-line from origin along a unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    // The point distance units along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace isles
