#pragma once

#include "engine/physics/Collider.h"

namespace isles {

// A sphere around its centre; the largest scale axis of the transform scales the radius.
class SphereCollider final : public Collider {
public:
    static void Describe(ClassInfo<SphereCollider>& c);

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    // A negative radius counts as positive.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    btCollisionShape* CreateShape(Vec3 scale, bool forDynamicBody) const override;
    Vec3 ShapeCenter() const override { return _center; }

private:
    Vec3 _center;
    float _radius = 0.5f;
};

}  // namespace isles
