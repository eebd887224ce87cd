#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionMatrix.h"

namespace isles::detail {

// Decides which pairs of Bullet objects the broadphase hands to the narrowphase: never two parts
// of one body, never two static colliders, static and kinematic pairs only when one is a trigger,
// and only layers the collision matrix lets collide.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const CollisionMatrix& matrix) : _matrix(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    // The same rule for two Bullet objects.
    bool Allows(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    const CollisionMatrix& _matrix;
};

}  // namespace isles::detail
