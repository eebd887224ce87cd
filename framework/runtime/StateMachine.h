#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "framework/runtime/State.h"
#include "framework/runtime/StateData.h"

namespace isles {

// Keeps one of a set of named states active and forwards the frame and physics-step calls to it.
// A switch exits the active state at once and enters the new one after a delay of game time, in
// the machine's routine step, never inside the call that asked for it.
class StateMachine : public Component {
public:
    static void Describe(ClassInfo<StateMachine>& c) {
        c.Base<Component>();
        c.Field("states", &StateMachine::states);
    }

    // The states the machine knows, read when the machine is created.
    std::vector<StateData> states;

    // The name most recently requested by a successful SetState; changes at request time,
    // before the delay.
    const std::string& ActiveStateName() const { return _activeStateName; }
    // The state that receives the update calls; nullptr until the first switch completes.
    State* ActiveState() const { return _activeState.Get(); }

    // Asks for a switch to the named state after waitTime game seconds. An unknown name logs
    // "State does not exist"; the active state's own name changes nothing. A request while
    // another switch is pending cancels that switch.
    void SetState(const std::string& state, float waitTime);
    // A routine that waits time seconds of game time, then calls callBack when one is given.
    Routine WaitTime(float time, std::function<void()> callBack);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    std::unordered_map<std::string, StateData> _stateDict;
    Ref<State> _activeState;
    std::string _activeStateName;
    RoutineHandle _pendingSwitch;
};

}  // namespace isles
