#include "engine/nav/DestinationTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace isles {

void DestinationTarget::Describe(ClassInfo<DestinationTarget>& c) {
    c.Base<Component>().Builtin().Field("target", &DestinationTarget::_target);
}

void DestinationTarget::SetTarget(Transform* target) {
    _target = target;
}

void DestinationTarget::Update() {
    auto* agent = GetGameObject()->GetComponent<NavMeshAgent>();
    if (!agent || !agent->Enabled()) {
        return;
    }
    if (Transform* target = _target.Get()) {
        agent->SetDestination(target->Position());
    } else {
        agent->ResetPath();
    }
}

}  // namespace isles
