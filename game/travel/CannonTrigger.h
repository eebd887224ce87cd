#pragma once

#include "engine/core/Component.h"

namespace isles {

class Cannon;
class Collider;

// A cannon's entry volume (its aura): the character walking into it is taken into the cannon.
// While the character hops in, the volume's collider is off, so it cannot be taken twice.
class CannonTrigger final : public Component {
public:
    static void Describe(ClassInfo<CannonTrigger>& c);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // Whether the cannon's resource taker may hide and show this volume.
    bool CanJump() const { return _canJump; }
    Cannon* GetCannon() const { return _cannon; }

private:
    Cannon* _cannon = nullptr;
    bool _canJump = true;
    Collider* _collider = nullptr;
};

}  // namespace isles
