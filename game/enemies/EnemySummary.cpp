#include "game/enemies/EnemySummary.h"

#include "engine/core/Scene.h"
#include "framework/flow/FinishLevelHandler.h"
#include "game/resources/DestroyableObject.h"
#include "game/resources/IEnemy.h"

namespace isles {

nlohmann::json EnemySummary(const Scene& scene) {
    int alive = 0;
    int dead = 0;
    bool any = false;
    // Dead enemies stay active (only their collider and renderers are off), so active ones count.
    for (DestroyableObject* object : scene.FindObjectsOfType<DestroyableObject>()) {
        if (!dynamic_cast<IEnemy*>(object)) {
            continue;
        }
        any = true;
        (object->ReturnIfIsAlive() ? alive : dead) += 1;
    }
    if (!any) {
        return nullptr;
    }
    return {{"alive", alive}, {"dead", dead}};
}

nlohmann::json FinishSummary(const Scene& scene) {
    auto* handler = scene.FindObjectOfType<FinishLevelHandler>();
    if (!handler || !handler->Outcome()) {
        return nullptr;
    }
    return *handler->Outcome() ? "won" : "lost";
}

}  // namespace isles
