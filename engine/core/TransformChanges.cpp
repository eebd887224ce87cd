#include "engine/core/TransformChanges.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace isles {

TransformChanges::~TransformChanges() {
    for (const Transform* transform : _followed) {
        if (transform) {
            transform->_follower = nullptr;
        }
    }
}

std::uint32_t TransformChanges::Follow(const Transform& transform) {
    if (transform._follower == this) {
        return transform._followKey;
    }
    if (transform._follower) {
        transform._follower->Unfollow(transform);
    }
    std::uint32_t key;
    if (_free.empty()) {
        key = static_cast<std::uint32_t>(_followed.size());
        _followed.push_back(nullptr);
        _noted.push_back(0);
    } else {
        key = _free.back();
        _free.pop_back();
    }
    _followed[key] = &transform;
    transform._follower = this;
    transform._followKey = key;
    return key;
}

void TransformChanges::Unfollow(const Transform& transform) {
    if (transform._follower != this) {
        return;
    }
    std::uint32_t key = transform._followKey;
    if (_noted[key]) {
        // A number handed out again must not arrive with the old transform's change.
        std::erase(_changed, key);
        _noted[key] = 0;
    }
    _followed[key] = nullptr;
    _free.push_back(key);
    transform._follower = nullptr;
}

std::optional<std::uint32_t> TransformChanges::NumberOf(const Transform& transform) const {
    if (transform._follower != this) {
        return std::nullopt;
    }
    return transform._followKey;
}

void TransformChanges::Clear() {
    for (std::uint32_t key : _changed) {
        _noted[key] = 0;
    }
    _changed.clear();
}

}  // namespace isles
