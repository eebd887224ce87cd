#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace isles {

class NavMeshAgent;
class Transform;

// Keeps the navigation agent of its object walking toward a transform, following it as it
// moves: every frame the agent's destination becomes the target's position. Without a target
// (or once the target is gone) the agent stands.
class DestinationTarget final : public Component {
public:
    static void Describe(ClassInfo<DestinationTarget>& c);

    DestinationTarget() = default;
    DestinationTarget(const DestinationTarget& other) : Component(other), _target(other._target) {}

    Transform* Target() const { return _target.Get(); }
    void SetTarget(Transform* target);

    void Update() override;

private:
    // A handle: the target may be destroyed before this component.
    Ref<Transform> _target;
};

}  // namespace isles
