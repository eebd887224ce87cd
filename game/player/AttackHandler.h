#pragma once

#include "engine/editor/Gizmos.h"
#include "game/player/Controller.h"

namespace isles {

class AnimatorHandler;
class Transform;

// Deals the axe's damage. The attack animation calls Attack at the moment the blade lands: every
// object with a solid collider in a sphere around the blade takes the character's resource damage
// (layer 7) or enemy damage (layer 9); when nothing alive is left there, the swinging stops.
class AttackHandler final : public Controller, public GizmoDrawer {
public:
    static void Describe(ClassInfo<AttackHandler>& c);

    // The physics layers whose objects take damage.
    static constexpr int kResourceLayer = 7;
    static constexpr int kEnemyLayer = 9;

    void SetupParameters(const PlayerConfig& config) override;
    void IncreaseParameters(const PlayerUpgradeConfig& config) override;

    // One swing's hit.
    void Attack();

    // The hit sphere at the blade, for the level designer.
    void DrawGizmos(GizmoList& gizmos, bool selected) const override;

    float HitRange() const { return _hitRange; }
    float ResourcesDamage() const { return _resourcesDamage; }
    float EnemiesDamage() const { return _enemiesDamage; }

private:
    // Where the hit sphere sits: the blade, or the character itself without one.
    Transform* HitCentre() const;

    AnimatorHandler* _animatorHandler = nullptr;
    Transform* _axePosition = nullptr;
    float _hitRange = 0.0f;
    float _resourcesDamage = 0.0f;
    float _enemiesDamage = 0.0f;
};

}  // namespace isles
