#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace isles::detail {

// Where a ray first enters a shape: the distance along its (unit) direction and the outward
// surface normal there.
struct SurfaceHit {
    float distance = 0.0f;
    Vec3 normal;
};

// Exact ray tests against the primitive shapes. Each answers nothing when the ray misses, when the
// entry lies beyond maxDistance, or when the origin is inside the shape. direction is a unit vector.
std::optional<SurfaceHit> RaySphere(Vec3 origin, Vec3 direction, float maxDistance, Vec3 center,
                                    float radius);
std::optional<SurfaceHit> RayBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 center, Quat rotation,
                                 Vec3 halfExtents);
// A capsule around the segment from a to b.
std::optional<SurfaceHit> RayCapsule(Vec3 origin, Vec3 direction, float maxDistance, Vec3 a, Vec3 b,
                                     float radius);
// A box with its faces pushed out by rounding and its edges and corners rounded: what a sphere of
// that radius sweeping along the ray meets first.
std::optional<SurfaceHit> RayRoundedBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 center,
                                        Quat rotation, Vec3 halfExtents, float rounding);

// Closest points of shapes to a point; a point inside a solid shape is its own closest point.
Vec3 ClosestPointOnSegment(Vec3 point, Vec3 a, Vec3 b);
Vec3 ClosestPointOnBox(Vec3 point, Vec3 center, Quat rotation, Vec3 halfExtents);
Vec3 ClosestPointOnTriangle(Vec3 point, Vec3 a, Vec3 b, Vec3 c);

}  // namespace isles::detail
