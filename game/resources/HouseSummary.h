#pragma once

#include <nlohmann/json.hpp>

namespace isles {

class Scene;

// The house areas of a scene for the run summary, in hierarchy order: each one's object name,
// current level and what its current level still needs ({"name": "Level1 House", "level": 1,
// "needs": {"Wood": 4, "Stone": 6}}); a finished area needs nothing.
nlohmann::json HouseSummary(const Scene& scene);

}  // namespace isles
