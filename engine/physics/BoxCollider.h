#pragma once

#include "engine/physics/Collider.h"

namespace isles {

// A box of the given size around its centre, in the collider's local space.
class BoxCollider final : public Collider {
public:
    static void Describe(ClassInfo<BoxCollider>& c);

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    // Edge lengths along the local axes; negative lengths count as positive.
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

protected:
    btCollisionShape* CreateShape(Vec3 scale, bool forDynamicBody) const override;
    Vec3 ShapeCenter() const override { return _center; }

private:
    Vec3 _center;
    Vec3 _size = Vec3::One();
};

}  // namespace isles
