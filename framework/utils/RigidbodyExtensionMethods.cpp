#include "framework/utils/RigidbodyExtensionMethods.h"

#include "engine/physics/Rigidbody.h"

namespace isles {

void RigidbodyExtensionMethods::ChangeDirection(Rigidbody& rigidbody, Vec3 direction) {
    rigidbody.SetVelocity(direction * rigidbody.Velocity().Length());
}

void RigidbodyExtensionMethods::Jump(Rigidbody& rigidbody, float jumpForce) {
    rigidbody.AddForce(rigidbody.GetTransform()->Up() * jumpForce, ForceMode::VelocityChange);
}

void RigidbodyExtensionMethods::FreezePosition(Rigidbody& rigidbody) {
    rigidbody.SetConstraints(RigidbodyConstraints::FreezePosition);
}

void RigidbodyExtensionMethods::FreezeRotation(Rigidbody& rigidbody) {
    rigidbody.SetConstraints(RigidbodyConstraints::FreezeRotation);
}

void RigidbodyExtensionMethods::FreezeAll(Rigidbody& rigidbody) {
    rigidbody.SetConstraints(RigidbodyConstraints::FreezeAll);
}

void RigidbodyExtensionMethods::Rotate(Rigidbody& rigidbody, float xAngle, float yAngle, float zAngle,
                                       Space relativeTo) {
    Rotate(rigidbody, Vec3{xAngle, yAngle, zAngle}, relativeTo);
}

void RigidbodyExtensionMethods::Rotate(Rigidbody& rigidbody, Vec3 eulerAngles, Space relativeTo) {
    if (relativeTo == Space::Self) {
        eulerAngles = rigidbody.GetTransform()->TransformDirection(eulerAngles);
    }
    rigidbody.MoveRotation(rigidbody.Rotation() * Quat::Euler(eulerAngles));
}

void RigidbodyExtensionMethods::Rotate(Rigidbody& rigidbody, Vec3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        axis = rigidbody.GetTransform()->TransformDirection(axis);
    }
    rigidbody.MoveRotation(rigidbody.Rotation() * Quat::AngleAxis(angle, axis));
}

}  // namespace isles
