#pragma once

#include "engine/core/Component.h"
#include "framework/runtime/IPoolObject.h"

namespace isles {

// A component that can be pooled; subclasses react to entering and leaving a pool through
// OnEnter and OnExit.
class PoolObject : public Component, public IPoolObject {
public:
    static void Describe(ClassInfo<PoolObject>& c) { c.Base<Component>(); }

    // Calls OnEnter.
    void OnEnterPool() override { OnEnter(); }
    // Calls OnExit.
    void OnExitPool() override { OnExit(); }
    // What entering a pool does to this object; nothing by default.
    virtual void OnEnter() {}
    // What leaving a pool does to this object; nothing by default.
    virtual void OnExit() {}
};

}  // namespace isles
