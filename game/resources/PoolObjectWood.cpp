#include "game/resources/PoolObjectWood.h"

#include "framework/runtime/Pool.h"

namespace isles {

void PoolObjectWood::ReturnToPool() {
    Pool<PoolObjectWood>::SetInPool(this);
}

}  // namespace isles
