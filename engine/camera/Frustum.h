#pragma once

#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Matrix.h"

namespace isles {

// A plane: the points p with Dot(normal, p) + distance = 0; the normal side is positive.
struct Plane {
    Vec3 normal = Vec3::Up();
    float distance = 0.0f;

    float SignedDistance(Vec3 point) const { return Vec3::Dot(normal, point) + distance; }
};

// The space a camera sees, bounded by six planes facing inwards: left, right, bottom, top, near, far.
struct Frustum {
    std::array<Plane, 6> planes;

    // The space an OpenGL clip transform keeps (-w <= x, y, z <= w): the planes of the rows of
    // viewProjection, so that culling agrees with what the GPU would clip.
    static Frustum FromViewProjection(const Mat4& viewProjection);

    // Points on a plane count as inside.
    bool Contains(Vec3 point) const;
    // True when the box lies inside or crosses the frustum: no plane has the whole box behind it.
    bool Intersects(const Bounds& bounds) const;
};

}  // namespace isles
