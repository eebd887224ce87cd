#pragma once

#include <nlohmann/json.hpp>

namespace isles {

class Scene;

// What the character carries at the end of a run, for the run summary:
// {"carried": {"Wood": n, "Stone": n, "Coal": n}, "limit": n}, counting landed pieces. null when
// the scene has no active stack.
nlohmann::json StackSummary(const Scene& scene);

}  // namespace isles
