#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionMatrix.h"

namespace isles::detail {

// Decides which pairs of Bullet objects the broadphase hands to the narrowphase: never two parts
// of one body, never two static colliders, static and kinematic pairs only when one is a trigger,
// and only layers the collision matrix lets collide.
// The broadphase asks for every overlap of a moving object every step, so the answer reads
// nothing but the two objects and their broadphase entries. Each entry carries its object's
// layers as its filter group and the layers they meet as its mask, which turns away pairs of
// layers that do not meet (most of the pairs the broadphase finds among the game's pieces); the
// object itself carries the body it moves with and its role. The engine labels an object as it
// enters the world and again when its layers or the matrix change.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const CollisionMatrix& matrix) : _matrix(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    // The same rule for two Bullet objects in the world.
    bool Allows(const btCollisionObject& a, const btCollisionObject& b) const;

    // What an object enters the world with: its layers and the layers they meet (the filter
    // group and mask), the number of the body it belongs to (0 for none) and its role.
    struct Label {
        int group = 0;
        int mask = 0;
        int body = 0;
        int role = 0;
    };
    // Roles, as bits.
    static constexpr int kMovesFreely = 1;
    static constexpr int kTrigger = 2;

    // Works the label out from the object's records and writes its body and role on the object;
    // the caller enters the object with the group and mask.
    Label Stamp(btCollisionObject& object) const;
    // Labels an object in the world afresh.
    void Relabel(btCollisionObject& object) const;

private:
    // The rule for two broadphase entries and their objects.
    static bool Decide(const btBroadphaseProxy& first, const btBroadphaseProxy& second);
    static bool Meets(const btCollisionObject& a, const btCollisionObject& b);

    const CollisionMatrix& _matrix;
};

}  // namespace isles::detail
