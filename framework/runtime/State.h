#pragma once

#include "engine/core/Component.h"

namespace isles {

class StateMachine;

// Base of the states a StateMachine switches between. The machine enters a state, forwards the
// frame and physics-step calls to it while it is active, and exits it when switching away.
class State : public Component {
public:
    static void Describe(ClassInfo<State>& c) { c.Base<Component>(); }

    // The machine that owns this state; set when the machine is created.
    isles::StateMachine* StateMachine = nullptr;

    // Called when the machine makes this the active state.
    virtual void StateEnter() = 0;
    // Called every frame while this is the active state.
    virtual void StateUpdate() = 0;
    // Called every physics step while this is the active state.
    virtual void StateFixedUpdate() = 0;
    // Called when the machine is asked to switch away from this state.
    virtual void StateExit() = 0;
};

}  // namespace isles
