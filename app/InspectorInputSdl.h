#pragma once

#include <SDL2/SDL.h>

#include "engine/editor/Inspector.h"

namespace isles {

// Collects the window's mouse and keys for the inspector over one frame.
class InspectorInputSdl {
public:
    // Takes what the inspector needs from one event (typed text, wheel).
    void Take(const SDL_Event& event);
    // The frame's input for a window of the given height; clears what was collected.
    InspectorInput Frame(int windowHeight);

private:
    InspectorInput _pending;
};

}  // namespace isles
