#pragma once

#include <string>

namespace isles {

class State;

// One state a StateMachine knows: its name and the component that implements it.
struct StateData {
    std::string Name;
    State* Component = nullptr;
};

}  // namespace isles
