#include "game/player/AttackHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/flow/HapticHandler.h"
#include "game/player/AnimatorHandler.h"
#include "game/player/IDestroyable.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerUpgradeConfig.h"

namespace isles {

void AttackHandler::Describe(ClassInfo<AttackHandler>& c) {
    c.Base<Controller>();
    c.Get("_animatorHandler", &AttackHandler::_animatorHandler);
    c.Field("_axePosition", &AttackHandler::_axePosition);
    c.Method("Attack", &AttackHandler::Attack);
}

void AttackHandler::SetupParameters(const PlayerConfig& config) {
    _resourcesDamage = config.resourcesDamage;
    _enemiesDamage = config.enemiesDamage;
    _hitRange = config.range;
}

void AttackHandler::IncreaseParameters(const PlayerUpgradeConfig& config) {
    _resourcesDamage += config.resourcesDamageUpgrade;
    _enemiesDamage += config.enemiesDamageUpgrade;
    _hitRange += config.rangeUpgrade;
}

Transform* AttackHandler::HitCentre() const {
    return _axePosition ? _axePosition : GetTransform();
}

void AttackHandler::Attack() {
    std::vector<RaycastHit> hits = Physics::SphereCastAll(HitCentre()->Position(), _hitRange, Vec3::Up());
    // Every solid collider counts: an object with two in the sphere is hit twice.
    for (const RaycastHit& hit : hits) {
        if (hit.collider->IsTrigger()) {
            continue;
        }
        GameObject* object = hit.collider->GetGameObject();
        auto* target = object->GetComponent<IDestroyable>();
        if (!target) {
            continue;
        }
        if (object->Layer() == kResourceLayer) {
            target->TakeDamage(_resourcesDamage);
        } else if (object->Layer() == kEnemyLayer) {
            target->TakeDamage(_enemiesDamage);
        }
        HapticHandler::SmallHaptic();
    }
    // Anything alive left in the sphere, even reached only by a trigger, keeps the swinging on.
    for (const RaycastHit& hit : hits) {
        auto* target = hit.collider->GetGameObject()->GetComponent<IDestroyable>();
        if (target && target->ReturnIfIsAlive()) {
            return;
        }
    }
    if (_animatorHandler && _animatorHandler->GetAnimator()) {
        _animatorHandler->GetAnimator()->ResetTrigger(AnimatorHandler::Attack);
    }
}

void AttackHandler::DrawGizmos(GizmoList& gizmos, bool selected) const {
    gizmos.Sphere(HitCentre()->Position(), _hitRange,
                  selected ? Color(1, 0.2f, 0.2f) : Color(1, 0.2f, 0.2f, 0.5f));
}

}  // namespace isles
