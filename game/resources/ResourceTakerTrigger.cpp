#include "game/resources/ResourceTakerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"
#include "game/resources/ICannon.h"
#include "game/resources/ResourcesTaker.h"

namespace isles {

void ResourceTakerTrigger::Describe(ClassInfo<ResourceTakerTrigger>& c) {
    c.Base<Component>();
}

void ResourceTakerTrigger::Awake() {
    _resourcesTaker = GetComponentInParent<ResourcesTaker>(true);
    _cannon = GetComponentInParent<ICannon>(true);
}

void ResourceTakerTrigger::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject()->GetComponent<PlayerController>()) {
        TriggerAura(false);
    }
}

void ResourceTakerTrigger::OnTriggerExit(Collider& other) {
    if (other.GetGameObject()->GetComponent<PlayerController>()) {
        TriggerAura(true);
    }
}

void ResourceTakerTrigger::TriggerAura(bool value) {
    if (!_cannon) {
        return;
    }
    if (value) {
        _auraSwitchRoutine = StartRoutine(DelayBetweenAuraSwitch(kAuraDelay));
        return;
    }
    if (_auraSwitchRoutine.IsValid()) {
        StopRoutine(_auraSwitchRoutine);
        _auraSwitchRoutine = {};
    }
    _cannon->SwitchAuraState(false);
}

Routine ResourceTakerTrigger::DelayBetweenAuraSwitch(float time) {
    co_await WaitSeconds{time};
    if (_cannon) {
        _cannon->SwitchAuraState(true);
    }
}

}  // namespace isles
