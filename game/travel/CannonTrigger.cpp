#include "game/travel/CannonTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"
#include "game/travel/Cannon.h"

namespace isles {

void CannonTrigger::Describe(ClassInfo<CannonTrigger>& c) {
    c.Base<Component>();
    c.Field("_cannon", &CannonTrigger::_cannon);
    c.Field("_canJump", &CannonTrigger::_canJump);
}

void CannonTrigger::Start() {
    _collider = GetComponent<Collider>();
    if (!_cannon) {
        Log::Error("The cannon entry volume '{}' names no cannon (_cannon): nobody is taken in",
                   GetGameObject()->Name());
    }
}

void CannonTrigger::OnTriggerEnter(Collider& other) {
    auto* player = other.GetGameObject()->GetComponent<PlayerController>();
    if (!player || !_cannon) {
        return;
    }
    if (_collider) {
        _collider->SetEnabled(false);
    }
    Ref<Collider> collider(_collider);
    _cannon->ShootCannon(player, [collider] {
        if (Collider* volume = collider.Get()) {
            volume->SetEnabled(true);
        }
    });
}

}  // namespace isles
