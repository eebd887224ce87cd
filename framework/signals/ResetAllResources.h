#pragma once

#include "framework/signals/ISignal.h"

namespace isles {

// The character died or fell into a death zone: its carried stack is emptied.
struct ResetAllResources : ISignal {};

}  // namespace isles
