#include "game/resources/PieceTrigger.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/resources/StackableObject.h"

namespace isles {

bool PieceTrigger::PieceMissesIt() const {
    const auto* trigger = GetComponent<Collider>();
    return _piece && trigger && trigger->InPhysicsWorld() && !trigger->AttachedRigidbody();
}

template <typename Hook>
void PieceTrigger::PassOn(Hook hook) {
    if (!PieceMissesIt()) {
        return;
    }
    GameObject* object = _piece->GetGameObject();
    std::vector<Ref<Component>> receivers;
    for (Component* component : object->GetComponents<Component>()) {
        if (component != object->GetTransform()) {
            receivers.emplace_back(component);
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        if (Component* component = receiver.Get()) {
            hook(*component);
        }
    }
}

void PieceTrigger::OnTriggerEnter(Collider& other) {
    PassOn([&](Component& component) { component.OnTriggerEnter(other); });
}

void PieceTrigger::OnTriggerExit(Collider& other) {
    PassOn([&](Component& component) { component.OnTriggerExit(other); });
}

}  // namespace isles
