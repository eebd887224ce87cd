#include "game/player/PlayerSummary.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/PlayerController.h"

namespace isles {

nlohmann::json PlayerSummary(World& world) {
    Scene* scene = world.ActiveScene();
    PlayerController* player = scene ? scene->FindObjectOfType<PlayerController>() : nullptr;
    if (!player) {
        return nullptr;
    }
    Transform* transform = player->GetTransform();
    Vec3 position = transform->Position();
    nlohmann::json triggers = nlohmann::json::array();
    if (const Animator* animator = player->GetComponent<Animator>(); animator && animator->Controller()) {
        for (const AnimatorParameter& parameter : animator->Controller()->parameters) {
            if (parameter.type == AnimatorParameterType::Trigger && animator->GetBool(parameter.nameHash)) {
                triggers.push_back(parameter.name);
            }
        }
    }
    return {{"position", {position.x, position.y, position.z}},
            {"heading", transform->EulerAngles().y},
            {"state", EnumToName(player->State())},
            {"health", player->Health()},
            {"maxHealth", player->OverallHealth()},
            {"level", player->PlayerLevel()},
            {"triggers", triggers}};
}

}  // namespace isles
