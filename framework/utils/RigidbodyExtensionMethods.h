#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace isles {

class Rigidbody;

// Small operations on rigid bodies.
class RigidbodyExtensionMethods {
public:
    // Keeps the body's speed and points its velocity along direction (expected to be of unit length).
    static void ChangeDirection(Rigidbody& rigidbody, Vec3 direction);
    // Adds an instant velocity change of jumpForce along the body's up axis, whatever its mass.
    static void Jump(Rigidbody& rigidbody, float jumpForce);
    // Replace every constraint: position frozen on all axes (rotation free), rotation frozen
    // (position free), or both.
    static void FreezePosition(Rigidbody& rigidbody);
    static void FreezeRotation(Rigidbody& rigidbody);
    static void FreezeAll(Rigidbody& rigidbody);
    // Moves the body's rotation (as a physics move) to its current rotation followed by the turn
    // given by Euler angles in degrees. In self space the angles are first turned into world space by
    // the body's transform.
    static void Rotate(Rigidbody& rigidbody, float xAngle, float yAngle, float zAngle, Space relativeTo);
    static void Rotate(Rigidbody& rigidbody, Vec3 eulerAngles, Space relativeTo);
    // The same with a turn of angle degrees about axis; in self space the axis is turned into world
    // space first.
    static void Rotate(Rigidbody& rigidbody, Vec3 axis, float angle, Space relativeTo);
};

}  // namespace isles
