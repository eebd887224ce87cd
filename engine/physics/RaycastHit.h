#pragma once

#include "engine/core/Math.h"

namespace isles {

class Collider;
class Rigidbody;

// One result of a ray or sphere cast.
struct RaycastHit {
    // Where the ray (or the swept sphere) touches the collider, in world space.
    Vec3 point;
    // Surface normal at the point, pointing out of the collider.
    Vec3 normal;
    // Distance travelled along the cast's direction; 0 for colliders a sphere overlaps at its start.
    float distance = 0.0f;
    Collider* collider = nullptr;

    // The body the collider belongs to, or nullptr for a static collider.
    Rigidbody* GetRigidbody() const;
};

}  // namespace isles
