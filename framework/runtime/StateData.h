#pragma once

#include <string>

#include "engine/core/FieldCodec.h"

namespace isles {

class State;

// One state a StateMachine knows: its name and the component that implements it.
struct StateData {
    std::string Name;
    State* Component = nullptr;

    // Both are set in scene files, as an element of the machine's list of states.
    static void Describe(RecordInfo<StateData>& r);
};

}  // namespace isles
