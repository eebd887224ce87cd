#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/internal/BodyPool.h"

namespace isles {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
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
    const Transform* transform = nullptr;
    const GameObject* gameObject = nullptr;
    // The body it belongs to; nullptr for static colliders.
    BodyRecord* body = nullptr;
    // On the body's own object, so that only the body's scale moves the shape.
    bool onBodyObject = false;
    bool trigger = false;
    // The shape at its current scale (perhaps shared with equal colliders); nullptr when the
    // collider has nothing to collide with.
    std::shared_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // Shape frame relative to the body's frame (body colliders only).
    btTransform local = btTransform::getIdentity();
    // The placement the shape was built for: in world space for static colliders, relative to
    // the body's frame for body colliders.
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    // A root transform's local values when the placement was taken, to skip unchanged ones cheaply.
    Vec3 seenPosition;
    Quat seenRotation;
    Vec3 seenScale;
    // Index in the body's compound shape, or -1.
    int childIndex = -1;
    // Slots in the engine's collider list and in its list of static colliders.
    std::size_t slot = 0;
    std::size_t staticSlot = 0;
    // The first of the contact tracker's pairs with this collider, or -1, and how many there are.
    std::int32_t firstPair = -1;
    std::int32_t pairCount = 0;
};

// A rigid body inside the physics world.
struct BodyRecord {
    PhysicsEngine* engine = nullptr;
    Rigidbody* component = nullptr;
    Transform* transform = nullptr;
    BodyPool::Pointer body;
    // Set when the solids need more than one shape or an offset.
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;
    // The solids in the body's shape, in compound child order.
    std::vector<ColliderRecord*> parts;
    std::vector<ColliderRecord*> triggers;
    // The object whose layer the body collides on: its single part's, or its own without parts.
    const GameObject* layerObject = nullptr;
    bool kinematic = false;
    bool inWorld = false;
    // The shape must be rebuilt before the next step or query.
    bool dirty = true;
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    // Slot in the engine's body list and in its list of sync data.
    std::size_t slot = 0;
    // Tells the pair filter which objects move with this body; no other body in the world has it.
    int filterId = 0;

    // What the step keeps of the body between steps (see PhysicsStep.cpp).
    // The transform's placement as the physics last wrote or read it, and the matching body placement.
    Vec3 writtenPosition;
    Quat writtenRotation;
    btTransform synced = btTransform::getIdentity();
    // World scale of the body's transform when its colliders were last built.
    Vec3 scale = Vec3::One();
    // The velocity as the last step left it or as code last set it; the one it replaced, and the
    // step count after the step that replaced it.
    Vec3 velocity;
    Vec3 previousVelocity;
    long long velocityStep = -1;
    bool moveRequested = false;
    // Every collider sits on the body's own object, so only the body's scale can move them.
    bool partsOnOwnObject = true;
    // The one collider off the body's own object when it sits on a direct child (such as a piece's
    // trigger), or nullptr; that child's transform is followed along with the body's own.
    const Transform* childPart = nullptr;
    // Waiting in the step's list of bodies to bring up to date with their transforms.
    bool syncQueued = false;
    // Brought up to date every step: its placement depends on transforms that are not followed
    // (its ancestors', or those of colliders deeper than a direct child).
    bool everyStep = false;
};

// What the step reads of every body each time, kept side by side with the other bodies'.
struct BodySync {
    btRigidBody* body = nullptr;
    BodyRecord* record = nullptr;
    // The activation state last given to the body's triggers, or -1 when they must be set again.
    int triggerState = -1;
    bool kinematic = false;
    // The shares of its linear and angular velocity a step keeps against drag.
    float linearKeep = 1.0f;
    float angularKeep = 1.0f;
    // Some axis is frozen.
    bool constrained = false;
    bool hasTriggers = false;
};

}  // namespace isles::detail
