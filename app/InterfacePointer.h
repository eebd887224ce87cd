#pragma once

#include "engine/core/World.h"

namespace isles {

// Hands each frame's pointer from the input to the interface's event system (clicks, ray casts),
// right after the input has been sampled.
class InterfacePointer final : public WorldSystem {
public:
    int Order() const override;
    void SampleInput(World& world) override;
};

}  // namespace isles
