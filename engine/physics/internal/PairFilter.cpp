#include "engine/physics/internal/PairFilter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace isles::detail {

namespace {

// How one Bullet object takes part in a pair. Layers are read as the pair begins; an object
// that changes layer keeps the pairs it has until they part.
struct Side {
    const BodyRecord* body = nullptr;
    bool dynamic = false;
    bool trigger = false;
    std::uint32_t layers = 0;
    std::uint32_t collidesWith = 0;
};

Side Describe(const btCollisionObject& object, const CollisionMatrix& matrix) {
    Side side;
    if (object.getUserIndex() == kBodyTag) {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        side.body = body;
        side.dynamic = !body->kinematic;
        auto add = [&](const GameObject& object) {
            side.layers |= 1u << object.Layer();
            side.collidesWith |= matrix.CollidesWith(object.Layer());
        };
        if (body->compound) {
            for (const ColliderRecord* part : body->parts) {
                add(*part->gameObject);
            }
        } else {
            add(*body->layerObject);
        }
    } else {
        const auto* collider = static_cast<const ColliderRecord*>(object.getUserPointer());
        side.body = collider->body;
        side.dynamic = collider->body && !collider->body->kinematic;
        side.trigger = collider->trigger;
        int layer = collider->gameObject->Layer();
        side.layers = 1u << layer;
        side.collidesWith = matrix.CollidesWith(layer);
    }
    return side;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // The matrix is symmetric, so one direction tells.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) {
        return false;
    }
    return Allows(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                  *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

PairFilter::Label PairFilter::LabelOf(const btCollisionObject& object) const {
    Side side = Describe(object, _matrix);
    return {static_cast<int>(side.layers), static_cast<int>(side.collidesWith)};
}

void PairFilter::Relabel(btCollisionObject& object) const {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        Label label = LabelOf(object);
        proxy->m_collisionFilterGroup = label.group;
        proxy->m_collisionFilterMask = label.mask;
    }
}

bool PairFilter::Allows(const btCollisionObject& a, const btCollisionObject& b) const {
    Side first = Describe(a, _matrix);
    Side second = Describe(b, _matrix);
    if (first.body && first.body == second.body) {
        return false;
    }
    if (!first.body && !second.body) {
        return false;
    }
    if (!first.dynamic && !second.dynamic && !first.trigger && !second.trigger) {
        return false;
    }
    return (first.layers & second.collidesWith) != 0;
}

}  // namespace isles::detail
