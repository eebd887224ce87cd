#include "engine/core/Bounds.h"

#include <algorithm>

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

Bounds Bounds::Transformed(const Transform& transform) const {
    Vec3 min = Min();
    Vec3 max = Max();
    Bounds result(transform.TransformPoint(min), Vec3::Zero());
    for (int corner = 1; corner < 8; ++corner) {
        Vec3 local{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        result.Encapsulate(transform.TransformPoint(local));
    }
    return result;
}

}  // namespace isles
