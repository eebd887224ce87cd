#include "app/RunSummary.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StateHash.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSummary.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/autoplay/Autoplay.h"
#include "game/enemies/EnemySummary.h"
#include "game/player/PlayerSummary.h"
#include "game/resources/HouseSummary.h"
#include "game/resources/StackSummary.h"

namespace isles {

namespace {

// What the run left behind that play depends on: every active object's place, and what the
// summary tells of the character, its stack, the houses, the enemies, the finish and the saved
// progress (paid pieces and house levels).
std::string StateHashOf(World& world, const nlohmann::json& summary) {
    StateHash hash;
    if (Scene* scene = world.ActiveScene()) {
        hash.Mix(*scene);
    }
    for (const char* key : {"scene", "player", "houses", "enemies", "finished", "prefs"}) {
        if (summary.contains(key)) {
            hash.Mix(std::string_view(key));
            hash.Mix(summary[key]);
        }
    }
    return hash.Hex();
}

}  // namespace

nlohmann::json BuildRunSummary(World& world) {
    const Time& time = world.GetTime();
    nlohmann::json summary;
    summary["frames"] = time.frameCount;
    summary["seconds"] = time.time;
    summary["warnings"] = Log::WarningCount();
    summary["errors"] = Log::ErrorCount();
    summary["prefs"] = PlayerPrefs::Store().ToJson();
    if (Scene* scene = world.ActiveScene()) {
        summary["scene"] = {{"buildIndex", scene->BuildIndex()}, {"name", scene->Name()}};
    }
    if (nlohmann::json player = PlayerSummary(world); !player.is_null()) {
        if (Scene* scene = world.ActiveScene()) {
            // What the character carries on its back, with the carrying limit.
            if (nlohmann::json stack = StackSummary(*scene); stack.is_object()) {
                player.update(stack);
            }
        }
        summary["player"] = std::move(player);
    }
    if (Scene* scene = world.ActiveScene()) {
        // Each house area's level and what its current level still needs.
        summary["houses"] = HouseSummary(*scene);
        if (nlohmann::json enemies = EnemySummary(*scene); !enemies.is_null()) {
            summary["enemies"] = std::move(enemies);
        }
        if (nlohmann::json finished = FinishSummary(*scene); !finished.is_null()) {
            summary["finished"] = std::move(finished);
        }
    }
    if (const NavMeshSystem* nav = world.GetSystem<NavMeshSystem>(); nav && nav->Current()) {
        // The ground the enemies walk, for telling whether two builds made the same mesh.
        summary["nav"] = NavMeshSummary(*nav->Current());
    }
    if (const Autoplay* bot = world.GetSystem<Autoplay>()) {
        // The bot's own account: the game time each island took, and whether it pressed Next.
        summary["autoplay"] = bot->Report(time.time);
    }
    summary["stateHash"] = StateHashOf(world, summary);
    return summary;
}

}  // namespace isles
