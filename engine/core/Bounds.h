#pragma once

#include "engine/core/Math.h"

namespace isles {

struct Mat4;
class Transform;

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    // A box of the given full size around center.
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max);

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    // Grows the box to hold point.
    void Encapsulate(Vec3 point);
    // Points on the faces count as inside.
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    // The world box around this local box carried by transform (its eight corners placed in the world).
    Bounds Transformed(const Transform& transform) const;
    // The same for a placement given as a matrix.
    Bounds Transformed(const Mat4& matrix) const;
};

// The entry and exit distances of the ray origin + t * direction through the box from low to high,
// with t within [0, maxDistance] (slab test; points on the faces count). False when it misses. A
// direction of b - a with maxDistance 1 tests the segment from a to b.
bool ClipRayToBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 low, Vec3 high, float& enter,
                  float& leave);

}  // namespace isles
