#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace isles {
class Collider;
class Rigidbody;
}  // namespace isles

namespace isles::detail {

struct BodyRecord;
class PhysicsEngine;

// What a Bullet object's user index says its user pointer is.
enum ObjectTag : int { kBodyTag = 1, kColliderTag = 2 };

// A collider inside the physics world. Static colliders and triggers have a Bullet object of
// their own; the solid colliders of a body are part of the body's shape.
struct ColliderRecord {
    PhysicsEngine* engine = nullptr;
    Collider* component = nullptr;
    // The body it belongs to; nullptr for static colliders.
    BodyRecord* body = nullptr;
    bool trigger = false;
    // The shape at its current scale; nullptr when the collider has nothing to collide with.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // Shape frame relative to the body's frame (body colliders only).
    btTransform local = btTransform::getIdentity();
    // The placement the shape was built for: in world space for static colliders, relative to
    // the body's frame for body colliders.
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    // Index in the body's compound shape, or -1.
    int childIndex = -1;
    // Slot in the engine's collider list.
    std::size_t slot = 0;
};

// A rigid body inside the physics world.
struct BodyRecord {
    PhysicsEngine* engine = nullptr;
    Rigidbody* component = nullptr;
    std::unique_ptr<btRigidBody> body;
    // Set when the solids need more than one shape or an offset.
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;
    // The solids in the body's shape, in compound child order.
    std::vector<ColliderRecord*> parts;
    std::vector<ColliderRecord*> triggers;
    bool kinematic = false;
    bool inWorld = false;
    // The shape must be rebuilt before the next step or query.
    bool dirty = true;
    // The transform's placement as the physics last wrote or read it.
    Vec3 writtenPosition;
    Quat writtenRotation;
    // The body placement matching that transform placement.
    btTransform synced = btTransform::getIdentity();
    // World scale of the body's transform when its colliders were last built.
    Vec3 scale = Vec3::One();
    Vec3 velocityBeforeStep;
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    std::size_t slot = 0;
};

}  // namespace isles::detail
