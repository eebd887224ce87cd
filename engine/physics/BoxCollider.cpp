#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace isles {

namespace {

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

void BoxCollider::Describe(ClassInfo<BoxCollider>& c) {
    c.Base<Collider>()
        .Builtin()
        .Field("center", &BoxCollider::_center)
        .Field("size", &BoxCollider::_size)
        .Limits(0, 10000);
}

void BoxCollider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(Vec3 scale, bool) const {
    Vec3 half = Vec3::Scale(Abs(_size), scale) * 0.5f;
    auto* box = new btBoxShape(btVector3(half.x, half.y, half.z));
    // Bullet keeps its margin inside the box; thin boxes get a thinner one so that it fits.
    float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
    return box;
}

}  // namespace isles
