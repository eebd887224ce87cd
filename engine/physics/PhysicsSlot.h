#pragma once

namespace isles::detail {

// A component's link to its state inside the physics world. A copied component starts unlinked:
// the copy enters the world on its own when it is enabled.
template <typename T>
struct PhysicsSlot {
    T* record = nullptr;

    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
};

}  // namespace isles::detail
