#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace isles {

void CapsuleCollider::Describe(ClassInfo<CapsuleCollider>& c) {
    c.Base<Collider>()
        .Builtin()
        .Field("center", &CapsuleCollider::_center)
        .Field("radius", &CapsuleCollider::_radius)
        .Limits(0, 10000)
        .Field("height", &CapsuleCollider::_height)
        .Limits(0, 10000)
        .Field("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    _direction = direction;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(Vec3 scale, bool) const {
    float along =
        _direction == CapsuleDirection::X ? scale.x : (_direction == CapsuleDirection::Y ? scale.y : scale.z);
    float across = _direction == CapsuleDirection::X   ? std::max(scale.y, scale.z)
                   : _direction == CapsuleDirection::Y ? std::max(scale.x, scale.z)
                                                       : std::max(scale.x, scale.y);
    float radius = std::fabs(_radius) * across;
    // Bullet measures the straight part between the two end spheres.
    float straight = std::max(std::fabs(_height) * along - 2.0f * radius, 0.0f);
    switch (_direction) {
        case CapsuleDirection::X:
            return new btCapsuleShapeX(radius, straight);
        case CapsuleDirection::Z:
            return new btCapsuleShapeZ(radius, straight);
        case CapsuleDirection::Y:
            break;
    }
    return new btCapsuleShape(radius, straight);
}

}  // namespace isles
