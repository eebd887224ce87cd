#pragma once

namespace isles {

// Describes every component class of the game, the framework and the engine.
void RegisterGameClasses();

}  // namespace isles
