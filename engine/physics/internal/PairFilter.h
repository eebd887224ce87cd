#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionMatrix.h"

namespace isles::detail {

// Decides which pairs of Bullet objects the broadphase hands to the narrowphase: never two parts
// of one body, never two static colliders, static and kinematic pairs only when one is a trigger,
// and only layers the collision matrix lets collide.
// Each object's broadphase entry carries its layers as its filter group and the layers they meet
// as its mask, so that the filter turns away pairs of layers that do not meet (most of the pairs
// the broadphase finds among the game's pieces) without reading the objects. The engine labels an
// object as it enters the world and again when its layers or the matrix change.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const CollisionMatrix& matrix) : _matrix(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    // The same rule for two Bullet objects.
    bool Allows(const btCollisionObject& a, const btCollisionObject& b) const;

    // An object's layers and the layers they meet, as the filter group and mask to enter the
    // world with.
    struct Label {
        int group = 0;
        int mask = 0;
    };
    Label LabelOf(const btCollisionObject& object) const;
    // Labels an object in the world afresh.
    void Relabel(btCollisionObject& object) const;

private:
    const CollisionMatrix& _matrix;
};

}  // namespace isles::detail
