#include "engine/physics/CollisionMatrix.h"

#include "engine/core/Log.h"

namespace isles {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < CollisionMatrix::kLayerCount;
}

}  // namespace

bool CollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Layer collision between {} and {} cannot be changed: layers are 0-31.", a, b);
        return false;
    }
    std::uint32_t& rowA = _rows[static_cast<std::size_t>(a)];
    std::uint32_t& rowB = _rows[static_cast<std::size_t>(b)];
    std::uint32_t before = rowA;
    if (ignore) {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    } else {
        rowA |= 1u << b;
        rowB |= 1u << a;
    }
    return rowA != before;
}

bool CollisionMatrix::IsIgnored(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        return false;
    }
    return (_rows[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

}  // namespace isles
