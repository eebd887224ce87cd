#include "game/resources/PoolObjectCoal.h"

#include "framework/runtime/Pool.h"

namespace isles {

void PoolObjectCoal::ReturnToPool() {
    Pool<PoolObjectCoal>::SetInPool(this);
}

}  // namespace isles
