#include "engine/physics/internal/PairFilter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace isles::detail {

PairFilter::Label PairFilter::Stamp(btCollisionObject& object) const {
    Label label;
    auto addLayer = [&](const GameObject& owner) {
        label.group |= static_cast<int>(1u << owner.Layer());
        label.mask |= static_cast<int>(_matrix.CollidesWith(owner.Layer()));
    };
    if (object.getUserIndex() == kBodyTag) {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        label.body = body->filterId;
        label.role = body->kinematic ? 0 : kMovesFreely;
        if (body->compound) {
            for (const ColliderRecord* part : body->parts) {
                addLayer(*part->gameObject);
            }
        } else {
            addLayer(*body->layerObject);
        }
    } else {
        // A collider with an object of its own is static or a body's trigger: the solids of a
        // body are part of the body's shape.
        const auto* collider = static_cast<const ColliderRecord*>(object.getUserPointer());
        label.body = collider->body ? collider->body->filterId : 0;
        label.role = collider->trigger ? kTrigger : 0;
        addLayer(*collider->gameObject);
    }
    object.setUserIndex2(label.body);
    object.setUserIndex3(label.role);
    return label;
}

void PairFilter::Relabel(btCollisionObject& object) const {
    Label label = Stamp(object);
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = label.group;
        proxy->m_collisionFilterMask = label.mask;
    }
}

bool PairFilter::Meets(const btCollisionObject& a, const btCollisionObject& b) {
    // Parts of one body never meet, nor two colliders that belong to no body (both numbered 0).
    if (a.getUserIndex2() == b.getUserIndex2()) {
        return false;
    }
    // Static colliders and kinematic bodies meet each other only through a trigger.
    return ((a.getUserIndex3() | b.getUserIndex3()) & (kMovesFreely | kTrigger)) != 0;
}

bool PairFilter::Decide(const btBroadphaseProxy& first, const btBroadphaseProxy& second) {
    // The matrix is symmetric, so one direction tells.
    if ((first.m_collisionFilterGroup & second.m_collisionFilterMask) == 0) {
        return false;
    }
    return Meets(*static_cast<const btCollisionObject*>(first.m_clientObject),
                 *static_cast<const btCollisionObject*>(second.m_clientObject));
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return Decide(*proxy0, *proxy1);
}

bool PairFilter::Allows(const btCollisionObject& a, const btCollisionObject& b) const {
    const btBroadphaseProxy* first = a.getBroadphaseHandle();
    const btBroadphaseProxy* second = b.getBroadphaseHandle();
    return first && second && Decide(*first, *second);
}

}  // namespace isles::detail
