#pragma once

#include <nlohmann/json.hpp>

namespace isles {

class World;

// The character of the active scene as a run's summary shows it: position, heading (the y Euler
// angle in degrees), state, health, maximum health, level and the animator triggers still set.
// Null when the scene has no character.
nlohmann::json PlayerSummary(World& world);

}  // namespace isles
