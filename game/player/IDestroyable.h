#pragma once

namespace isles {

// What the character's axe needs of something it can break or kill: whether it is alive, and a
// hit. Resource objects and enemies implement it next to their component base, so the target
// search and the swing find it on a collider's object with GetComponent<IDestroyable>().
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    // True until the object dies (and again once it has come back).
    virtual bool ReturnIfIsAlive() const = 0;
    // One hit of value health points.
    virtual void TakeDamage(float value) = 0;
};

}  // namespace isles
