#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace isles {

GameObject* Collision::GetGameObject() const {
    return collider ? collider->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}

Vec3 Collision::Normal() const {
    Vec3 sum;
    for (const ContactPoint& contact : contacts) {
        sum += contact.normal;
    }
    return sum.Normalized();
}

Rigidbody* RaycastHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

}  // namespace isles
