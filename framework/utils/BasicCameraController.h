#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

class Transform;

// Pans its object over the ground plane while the primary pointer is dragged, for looking around a
// scene. The drag only picks the direction; the object moves at a constant speed.
class BasicCameraController final : public Component {
public:
    static void Describe(ClassInfo<BasicCameraController>& c);

    void Start() override;
    void Update() override;

    // World units per second.
    float Speed = 1.0f;

private:
    // The pointer in screen fractions (0 to 1 across the width and the height).
    Vec2 PointerFraction() const;

    Transform* _tr = nullptr;
    Vec2 _previousPos;
};

}  // namespace isles
