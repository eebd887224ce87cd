#include "framework/runtime/StateMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace isles {

void StateMachine::Awake() {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const StateData& entry = states[i];
        if (!entry.Component) {
            Log::Error(
                "StateMachine on '{}': state entry {} ('{}') names no State component; the entry is skipped.",
                GetGameObject()->Name(), i, entry.Name);
            continue;
        }
        _stateDict[entry.Name] = entry;
        entry.Component->StateMachine = this;
    }
}

void StateMachine::Update() {
    if (State* active = _activeState.Get()) {
        active->StateUpdate();
    }
}

void StateMachine::FixedUpdate() {
    if (State* active = _activeState.Get()) {
        active->StateFixedUpdate();
    }
}

void StateMachine::SetState(const std::string& state, float waitTime) {
    auto found = _stateDict.find(state);
    if (found == _stateDict.end()) {
        Log::Error("State does not exist");
        return;
    }
    State* next = found->second.Component;
    if (next == _activeState.Get()) {
        return;
    }
    _activeStateName = state;
    // The exited state stays active, and keeps its update calls, until the new one is entered.
    if (State* active = _activeState.Get()) {
        active->StateExit();
    }
    if (_pendingSwitch.IsValid()) {
        StopRoutine(_pendingSwitch);
        _pendingSwitch = {};
    }
    Ref<State> target(next);
    _pendingSwitch = StartRoutine(WaitTime(waitTime, [this, target] {
        _pendingSwitch = {};
        _activeState = target;
        if (State* entered = target.Get()) {
            entered->StateEnter();
        }
    }));
}

Routine StateMachine::WaitTime(float time, std::function<void()> callBack) {
    co_await WaitSeconds{time};
    if (callBack) {
        callBack();
    }
}

}  // namespace isles
