#pragma once

#include <nlohmann/json.hpp>

namespace isles {

class World;

// The JSON object printed at the end of a headless run.
nlohmann::json BuildRunSummary(World& world);

}  // namespace isles
