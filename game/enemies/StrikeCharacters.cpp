#include "game/enemies/StrikeCharacters.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerController.h"

namespace isles {

void StrikeCharacters(Vec3 centre, float radius, int damage) {
    for (const RaycastHit& hit : Physics::SphereCastAll(centre, radius, Vec3::Up())) {
        if (auto* player = hit.collider->GetGameObject()->GetComponent<PlayerController>()) {
            player->TakeDamage(damage);
        }
    }
}

}  // namespace isles
