#include "engine/camera/Frustum.h"

namespace isles {

Frustum Frustum::FromViewProjection(const Mat4& viewProjection) {
    auto plane = [&](int row, float sign) {
        Vec3 normal{viewProjection(3, 0) + sign * viewProjection(row, 0),
                    viewProjection(3, 1) + sign * viewProjection(row, 1),
                    viewProjection(3, 2) + sign * viewProjection(row, 2)};
        float distance = viewProjection(3, 3) + sign * viewProjection(row, 3);
        float length = normal.Length();
        return length > 0.0f ? Plane{normal / length, distance / length} : Plane{normal, distance};
    };
    return Frustum{
        {plane(0, 1.0f), plane(0, -1.0f), plane(1, 1.0f), plane(1, -1.0f), plane(2, 1.0f), plane(2, -1.0f)}};
}

bool Frustum::Contains(Vec3 point) const {
    for (const Plane& plane : planes) {
        if (plane.SignedDistance(point) < 0.0f) {
            return false;
        }
    }
    return true;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Plane& plane : planes) {
        // The corner furthest along the plane's normal; if even it is behind, the whole box is.
        Vec3 corner{bounds.center.x + (plane.normal.x >= 0.0f ? bounds.extents.x : -bounds.extents.x),
                    bounds.center.y + (plane.normal.y >= 0.0f ? bounds.extents.y : -bounds.extents.y),
                    bounds.center.z + (plane.normal.z >= 0.0f ? bounds.extents.z : -bounds.extents.z)};
        if (plane.SignedDistance(corner) < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace isles
