#pragma once

#include "framework/signals/ISignal.h"

namespace isles {

// The player pressed the start button of the level's start menu.
struct OnStartLevel : ISignal {};

}  // namespace isles
