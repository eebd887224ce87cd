#include "engine/camera/Frustum.h"

namespace isles {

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
