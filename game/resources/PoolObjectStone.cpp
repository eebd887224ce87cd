#include "game/resources/PoolObjectStone.h"

#include "framework/runtime/Pool.h"

namespace isles {

void PoolObjectStone::ReturnToPool() {
    Pool<PoolObjectStone>::SetInPool(this);
}

}  // namespace isles
