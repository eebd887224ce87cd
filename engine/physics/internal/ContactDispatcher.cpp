#include "engine/physics/internal/ContactDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

namespace isles::detail {

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(NearCallback);
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Bullet skips a pair of two objects at rest; so does the tracker.
    if (!first->isActive() && !second->isActive()) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (pair.m_algorithm) {
        static_cast<ContactDispatcher&>(dispatcher)._processed.push_back({first, second, pair.m_algorithm});
    }
}

void ContactDispatcher::ManifoldsOf(const Processed& pair, btManifoldArray& out) {
    pair.algorithm->getAllContactManifolds(out);
    // Between two compounds Bullet runs its compound-compound algorithm, which hands back only
    // the manifolds of its own path for compounds with bounding trees; compounds without (all the
    // engine's of up to four parts) go through the plain compound path, whose manifolds it leaves
    // out.
    if (pair.first->getCollisionShape()->isCompound() && pair.second->getCollisionShape()->isCompound()) {
        auto* compound = static_cast<btCompoundCollisionAlgorithm*>(pair.algorithm);
        compound->btCompoundCollisionAlgorithm::getAllContactManifolds(out);
    }
}

void ContactDispatcher::releaseManifold(btPersistentManifold* manifold) {
    if (_listener) {
        _listener->ManifoldLost(*manifold);
    }
    btCollisionDispatcher::releaseManifold(manifold);
}

void ContactDispatcher::clearManifold(btPersistentManifold* manifold) {
    if (_listener) {
        _listener->ManifoldLost(*manifold);
    }
    btCollisionDispatcher::clearManifold(manifold);
}

}  // namespace isles::detail
