#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace isles {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch.
struct ContactPoint {
    // Midway between the two surfaces, in world space.
    Vec3 point;
    // Unit normal pointing from the other collider towards this one.
    Vec3 normal;
    // Distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback learns about the contact, seen from the receiving collider.
struct Collision {
    // The collider touched (or no longer touched).
    Collider* collider = nullptr;
    // The body that collider belongs to, or nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    // Velocity of the other body relative to this one (other minus this) at the start of the step.
    Vec3 relativeVelocity;
    // The touching points; empty in an exit callback.
    std::vector<ContactPoint> contacts;

    // The other collider's object and transform.
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    // Mean of the contact normals (pointing towards this collider), or zero without contacts.
    Vec3 Normal() const;
};

}  // namespace isles
