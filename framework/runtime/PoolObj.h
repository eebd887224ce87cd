#pragma once

#include "framework/runtime/PooledList.h"

namespace isles {

// One keyed pool of PoolWithSO: the key object, compared by identity, and its pooled objects.
template <typename Q, typename T>
struct PoolObj {
    const Q* Id = nullptr;
    PooledList<T> List;
};

}  // namespace isles
