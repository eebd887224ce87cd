#include "engine/physics/internal/QueryGeometry.h"

#include <cmath>
#include <limits>

namespace isles::detail {

namespace {

float Component(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vec3 Axis(int axis, float value) {
    return {axis == 0 ? value : 0.0f, axis == 1 ? value : 0.0f, axis == 2 ? value : 0.0f};
}

void KeepNearer(std::optional<SurfaceHit>& best, const std::optional<SurfaceHit>& candidate) {
    if (candidate && (!best || candidate->distance < best->distance)) {
        best = candidate;
    }
}

// The slab test in the box's own frame, with the ray already turned into it.
std::optional<SurfaceHit> RayLocalBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 half) {
    if (std::fabs(origin.x) <= half.x && std::fabs(origin.y) <= half.y && std::fabs(origin.z) <= half.z) {
        return std::nullopt;
    }
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vec3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        float o = Component(origin, axis);
        float d = Component(direction, axis);
        float h = Component(half, axis);
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > h) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        float side = -1.0f;
        if (near > far) {
            std::swap(near, far);
            side = 1.0f;
        }
        if (near > enter) {
            enter = near;
            normal = Axis(axis, side);
        }
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    if (enter < 0.0f || enter > maxDistance) {
        return std::nullopt;
    }
    return SurfaceHit{enter, normal};
}

}  // namespace

std::optional<SurfaceHit> RaySphere(Vec3 origin, Vec3 direction, float maxDistance, Vec3 center,
                                    float radius) {
    Vec3 offset = origin - center;
    float outside = Vec3::Dot(offset, offset) - radius * radius;
    float along = Vec3::Dot(offset, direction);
    if (outside < 0.0f || along > 0.0f) {
        return std::nullopt;
    }
    float discriminant = along * along - outside;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    float distance = std::max(0.0f, -along - std::sqrt(discriminant));
    if (distance > maxDistance) {
        return std::nullopt;
    }
    Vec3 normal = (origin + direction * distance - center).Normalized();
    return SurfaceHit{distance, normal};
}

std::optional<SurfaceHit> RayBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 center, Quat rotation,
                                 Vec3 halfExtents) {
    Quat inverse = rotation.Inverse();
    auto hit = RayLocalBox(inverse * (origin - center), inverse * direction, maxDistance, halfExtents);
    if (hit) {
        hit->normal = rotation * hit->normal;
    }
    return hit;
}

std::optional<SurfaceHit> RayCapsule(Vec3 origin, Vec3 direction, float maxDistance, Vec3 a, Vec3 b,
                                     float radius) {
    if (Vec3::Distance(origin, ClosestPointOnSegment(origin, a, b)) < radius) {
        return std::nullopt;
    }
    // The capsule is the union of its cylinder and its two end spheres; a ray from outside enters
    // the union where it first enters one of them.
    std::optional<SurfaceHit> best = RaySphere(origin, direction, maxDistance, a, radius);
    KeepNearer(best, RaySphere(origin, direction, maxDistance, b, radius));
    Vec3 axis = b - a;
    float axisLength2 = axis.SqrLength();
    if (axisLength2 < 1e-12f) {
        return best;
    }
    Vec3 fromA = origin - a;
    Vec3 directionAcross = direction - axis * (Vec3::Dot(direction, axis) / axisLength2);
    Vec3 originAcross = fromA - axis * (Vec3::Dot(fromA, axis) / axisLength2);
    float qa = directionAcross.SqrLength();
    if (qa < 1e-12f) {
        return best;
    }
    float qb = Vec3::Dot(originAcross, directionAcross);
    float qc = originAcross.SqrLength() - radius * radius;
    float discriminant = qb * qb - qa * qc;
    if (discriminant < 0.0f) {
        return best;
    }
    float distance = (-qb - std::sqrt(discriminant)) / qa;
    if (distance < 0.0f || distance > maxDistance) {
        return best;
    }
    Vec3 point = origin + direction * distance;
    float along = Vec3::Dot(point - a, axis) / axisLength2;
    if (along >= 0.0f && along <= 1.0f) {
        Vec3 normal = (point - (a + axis * along)).Normalized();
        KeepNearer(best, SurfaceHit{distance, normal});
    }
    return best;
}

std::optional<SurfaceHit> RayRoundedBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 center,
                                        Quat rotation, Vec3 halfExtents, float rounding) {
    Quat inverse = rotation.Inverse();
    Vec3 localOrigin = inverse * (origin - center);
    Vec3 localDirection = inverse * direction;
    // The rounded box is the union of the box grown along each axis in turn and the twelve
    // capsules around its edges.
    std::optional<SurfaceHit> best;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 grown = halfExtents + Axis(axis, rounding);
        KeepNearer(best, RayLocalBox(localOrigin, localDirection, maxDistance, grown));
    }
    for (int axis = 0; axis < 3; ++axis) {
        int first = (axis + 1) % 3;
        int second = (axis + 2) % 3;
        for (float signFirst : {-1.0f, 1.0f}) {
            for (float signSecond : {-1.0f, 1.0f}) {
                Vec3 offset = Axis(first, signFirst * Component(halfExtents, first)) +
                              Axis(second, signSecond * Component(halfExtents, second));
                Vec3 end = Axis(axis, Component(halfExtents, axis));
                KeepNearer(best, RayCapsule(localOrigin, localDirection, maxDistance, offset - end,
                                            offset + end, rounding));
            }
        }
    }
    if (best) {
        best->normal = rotation * best->normal;
    }
    return best;
}

Vec3 ClosestPointOnSegment(Vec3 point, Vec3 a, Vec3 b) {
    Vec3 axis = b - a;
    float length2 = axis.SqrLength();
    if (length2 < 1e-12f) {
        return a;
    }
    float t = Clamp01(Vec3::Dot(point - a, axis) / length2);
    return a + axis * t;
}

Vec3 ClosestPointOnBox(Vec3 point, Vec3 center, Quat rotation, Vec3 halfExtents) {
    Vec3 local = rotation.Inverse() * (point - center);
    Vec3 clamped{Clamp(local.x, -halfExtents.x, halfExtents.x), Clamp(local.y, -halfExtents.y, halfExtents.y),
                 Clamp(local.z, -halfExtents.z, halfExtents.z)};
    return center + rotation * clamped;
}

Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Voronoi regions of the triangle, vertex regions first, then edges, then the face.
    Vec3 ab = b - a;
    Vec3 ac = c - a;
    Vec3 ap = p - a;
    float d1 = Vec3::Dot(ab, ap);
    float d2 = Vec3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    Vec3 bp = p - b;
    float d3 = Vec3::Dot(ab, bp);
    float d4 = Vec3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    Vec3 cp = p - c;
    float d5 = Vec3::Dot(ab, cp);
    float d6 = Vec3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace isles::detail
