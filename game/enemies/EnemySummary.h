#pragma once

#include <nlohmann/json.hpp>

namespace isles {

class Scene;

// The enemies and the dragon of a scene as a run's summary shows them: how many are alive and
// how many dead (waiting to respawn). A dragon removed after its death counts as neither. Null
// when the scene has none.
nlohmann::json EnemySummary(const Scene& scene);

// How the level ended once its finish flow started: "won" or "lost"; null before.
nlohmann::json FinishSummary(const Scene& scene);

}  // namespace isles
