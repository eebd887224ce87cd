#pragma once

#include <optional>

#include "engine/core/Bounds.h"

namespace isles {

class CapsuleCollider;
class Collider;
class SphereCollider;

// Ground tests under round colliders, and the space a collider takes.
class ColliderExtensionMethods {
public:
    // The world box around a box, capsule or sphere collider's shape at its transform now; none
    // for other shapes (meshes).
    static std::optional<Bounds> WorldBounds(const Collider& collider);
    // True when a short ray down from the bottom of the shape (along the transform's down axis, over
    // the default layers) meets ground less steep than slopeLimit degrees, close enough that the
    // shape stands on it: within radius / cos(slope) - radius + 0.02 units, radius as scaled along
    // the transform's x axis.
    static bool IsGrounded(const CapsuleCollider& collider, float slopeLimit);
    static bool IsGrounded(const SphereCollider& collider, float slopeLimit);
};

}  // namespace isles
