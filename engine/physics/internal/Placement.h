#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace isles::detail {

// Where a frame sits relative to an ancestor: position, rotation and accumulated scale.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();

    bool operator==(const Placement&) const = default;
};

// The frame at localPoint of transform, expressed in the space of top's children (top's own
// placement excluded), or in world space when top is nullptr or not an ancestor. Built from the
// local values alone, so an unchanged hierarchy always gives bit-identical results.
inline Placement Accumulate(const Transform& transform, Vec3 localPoint, const Transform* top) {
    Placement placement{localPoint, Quat::Identity(), Vec3::One()};
    for (const Transform* t = &transform; t && t != top; t = t->Parent()) {
        placement.position =
            t->LocalPosition() + t->LocalRotation() * Vec3::Scale(t->LocalScale(), placement.position);
        placement.rotation = t->LocalRotation() * placement.rotation;
        placement.scale = Vec3::Scale(t->LocalScale(), placement.scale);
    }
    return placement;
}

}  // namespace isles::detail
