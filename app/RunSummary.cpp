#include "app/RunSummary.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace isles {

nlohmann::json BuildRunSummary(World& world) {
    const Time& time = world.GetTime();
    nlohmann::json summary;
    summary["frames"] = time.frameCount;
    summary["seconds"] = time.time;
    summary["warnings"] = Log::WarningCount();
    summary["errors"] = Log::ErrorCount();
    return summary;
}

}  // namespace isles
