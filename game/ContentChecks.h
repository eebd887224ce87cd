#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ValidateContent.h"

namespace isles {

// The checks of how the game's components belong together that `isles validate` runs on every
// scene: each destroyable object is in a region (which configures and respawns it), and house
// areas of different levels have different names.
std::vector<std::unique_ptr<SceneCheck>> GameSceneChecks();

}  // namespace isles
