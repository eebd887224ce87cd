#pragma once

namespace isles {

// Anything a pool can hold. Pools only keep references and tell the object when it is handed in
// and out; what being pooled means (usually inactive and hidden) is up to the object.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    // Called each time the object is handed to a pool, also when it is already in it.
    virtual void OnEnterPool() = 0;
    // Called when a pool hands the object out.
    virtual void OnExitPool() = 0;
};

}  // namespace isles
