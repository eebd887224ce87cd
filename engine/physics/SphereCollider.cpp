#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace isles {

void SphereCollider::Describe(ClassInfo<SphereCollider>& c) {
    c.Base<Collider>()
        .Builtin()
        .Field("center", &SphereCollider::_center)
        .Field("radius", &SphereCollider::_radius)
        .Limits(0, 10000);
}

void SphereCollider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(Vec3 scale, bool) const {
    float largest = std::max({scale.x, scale.y, scale.z});
    return new btSphereShape(std::fabs(_radius) * largest);
}

}  // namespace isles
