#pragma once

#include <btBulletDynamicsCommon.h>

namespace isles::detail {

// Bullet's dynamics world, with the manifolds it makes in each step for bodies swept ahead of
// their motion, which count as contacts as much as those of the collision pairs.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds() const {
        return m_predictiveManifolds;
    }
};

}  // namespace isles::detail
