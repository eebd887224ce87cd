#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/resources/DestroyableObject.h"
#include "game/resources/IEnemy.h"

namespace isles {

class Animator;
class Collider;
class ParticleSystem;
class PlayerController;
class Renderer;
class Rigidbody;
class Transform;

// The dragon guarding the last island. It stands where it is; while the character is inside its
// trigger volume and within reach it breathes fire in the direction it faces every five seconds,
// and the fire hurts the character. The axe hurts it, each hit pushing it back. Its death wins
// the level: it fires the finish signal, whitens to transparency and is removed four seconds
// later while its finish effect plays out.
class Dragon final : public DestroyableObject, public IEnemy {
public:
    static void Describe(ClassInfo<Dragon>& c);

    // An attack starts with the character closer than this; seconds of one attack.
    static constexpr float kReach = 15.0f;
    static constexpr float kAttackSeconds = 5.0f;
    // The fire's sphere at the mouth; the push of a hit, opposite to where it faces.
    static constexpr float kFireRadius = 4.0f;
    static constexpr float kPushback = 350.0f;
    // The reward of the win.
    static constexpr int kWinPoints = 1000;

    // Animator identifiers of the triggers.
    static const int Attack1;
    static const int Idle;
    static const int Die;

    Dragon() = default;
    Dragon(const Dragon& other)
        : DestroyableObject(other),
          _castPosition(other._castPosition),
          _fire(other._fire),
          _finishParticles(other._finishParticles) {}

    // Takes its parts and renderers and hides the health bar.
    void OnSyncAfterStart() override;
    // The attack decision.
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void ResetScale() override {}
    // The hit, then the push.
    void TakeDamage(float value) override;
    void OnDie() override;
    void OnRespawn() override;
    void SetDamage(int dmg) override { _damage = dmg; }

    // One attack: the animation breathes the fire; five seconds later the dragon may attack again.
    Routine Attack();
    // The fire's hit, called by the attack animation: every character in the sphere at the mouth
    // takes the damage.
    void AttackByCast();
    // The fire breath, started and stopped by the attack animation.
    void TriggerFire();
    void StopTriggerFire();
    // A light haptic pulse with the roar.
    void TriggerHaptic();
    // After death: the fade to transparent white and the removal.
    Routine Dissapear();

    PlayerController* Player() const { return _player.Get(); }
    bool CanAttack() const { return _canAttack; }
    bool HasAttack() const { return _attackRoutine.IsValid(); }
    int Damage() const { return _damage; }
    const std::vector<Renderer*>& AllRenderers() const { return _allRenderers; }

private:
    Transform* _castPosition = nullptr;
    ParticleSystem* _fire = nullptr;
    ParticleSystem* _finishParticles = nullptr;
    std::vector<Renderer*> _allRenderers;
    Animator* _animator = nullptr;
    Rigidbody* _rigidbody = nullptr;
    // A handle: the character may go before the dragon does.
    Ref<PlayerController> _player;
    bool _canAttack = true;
    int _damage = 0;
    RoutineHandle _attackRoutine;
};

}  // namespace isles
