#include "engine/core/Bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Matrix.h"
#include "engine/core/Transform.h"

namespace isles {

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
    return Bounds((min + max) * 0.5f, max - min);
}

void Bounds::Encapsulate(Vec3 point) {
    Vec3 min = Min();
    Vec3 max = Max();
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
    *this = FromMinMax(min, max);
}

bool Bounds::Contains(Vec3 point) const {
    Vec3 min = Min();
    Vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vec3 a = Min(), b = Max(), c = other.Min(), d = other.Max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

namespace {

// The world box around the eight corners of a local box, each placed by place.
template <typename Place>
Bounds EncloseCorners(const Bounds& local, Place place) {
    Vec3 min = local.Min();
    Vec3 max = local.Max();
    Bounds result(place(min), Vec3::Zero());
    for (int corner = 1; corner < 8; ++corner) {
        result.Encapsulate(
            place(Vec3{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z}));
    }
    return result;
}

}  // namespace

Bounds Bounds::Transformed(const Transform& transform) const {
    return EncloseCorners(*this, [&](Vec3 p) { return transform.TransformPoint(p); });
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    return EncloseCorners(*this, [&](Vec3 p) { return matrix.TransformPoint(p); });
}

bool ClipRayToBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 low, Vec3 high, float& enter,
                  float& leave) {
    const float from[3] = {origin.x, origin.y, origin.z};
    const float along[3] = {direction.x, direction.y, direction.z};
    const float min[3] = {low.x, low.y, low.z};
    const float max[3] = {high.x, high.y, high.z};
    enter = 0.0f;
    leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(along[axis]) < 1e-12f) {
            if (from[axis] < min[axis] || from[axis] > max[axis]) {
                return false;
            }
            continue;
        }
        float near = (min[axis] - from[axis]) / along[axis];
        float far = (max[axis] - from[axis]) / along[axis];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

}  // namespace isles
