#pragma once

#include "framework/signals/ISignal.h"

namespace isles {

// The character walked into a teleport and is gone from where it was.
struct OnPlayerDissapeared : ISignal {};

}  // namespace isles
