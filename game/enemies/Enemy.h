#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/resources/DestroyableObject.h"
#include "game/resources/IEnemy.h"

namespace isles {

class Animator;
class Collider;
class DestinationTarget;
class NavMeshAgent;
class PlayerController;
class Rigidbody;
struct OnPlayerDissapeared;

// A walking enemy. It waits until the character comes into its detection volume (a trigger
// collider on its object), then walks after it on the island's navigation mesh, faces it, and
// once closer than two units strikes and waits two seconds before walking on; the attack
// animation lands the blow. The axe hurts it like a resource object, each hit pushing it back.
// It dies with one of three animations, vanishes, and comes back at its region's respawn point.
class Enemy final : public DestroyableObject, public IEnemy {
public:
    static void Describe(ClassInfo<Enemy>& c);

    // A strike starts closer than this; seconds from a strike's start to the next chase.
    static constexpr float kStrikeDistance = 2.0f;
    static constexpr float kStrikePause = 2.0f;
    // The blow's sphere around the enemy; the push of a hit, opposite to where it faces.
    static constexpr float kBlowRadius = 3.0f;
    static constexpr float kPushback = 350.0f;

    // Animator identifiers of the triggers.
    static const int Attack1;
    static const int Die1;
    static const int Die2;
    static const int Die3;
    static const int Walking;
    static const int Idle;

    Enemy() = default;
    Enemy(const Enemy& other) : DestroyableObject(other) {}

    // Subscribes to the teleport signal, takes its parts and hides the health bar.
    void OnSyncAfterStart() override;
    // Chase and strike.
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // A respawning enemy keeps its scale.
    void ResetScale() override {}
    // The push, then the hit.
    void TakeDamage(float value) override;
    void OnDie() override;
    void OnRespawn() override;
    void SetDamage(int damage) override { _damage = damage; }

    // One strike at the character: stop, wait, walk after it again.
    Routine Attack(Ref<PlayerController> playerController);
    // The blow, called by the attack animation: every character in the sphere takes the damage.
    void AttackByCast();
    // Walks toward trans, or stands (toward itself) without one; changeAnim sets the matching
    // trigger. Nothing at all while the agent is off.
    void SetDestination(Transform* trans, bool changeAnim);
    // One of the three dying triggers, each as likely.
    static int ReturnRandomDieAnimation();
    // The character was taken away through a teleport.
    void OnPlayerDissapeared(OnPlayerDissapeared obj);

    PlayerController* Player() const { return _player.Get(); }
    bool CanAttack() const { return _canAttack; }
    int Damage() const { return _damage; }
    bool IsStriking() const;

private:
    // Every renderer of the model, shown and hidden with the enemy's life.
    void SwitchModel(bool visible);

    NavMeshAgent* _ai = nullptr;
    DestinationTarget* _destinationTarget = nullptr;
    Animator* _animator = nullptr;
    Rigidbody* _rigidbody = nullptr;
    // A handle: the character may go before the enemy does.
    Ref<PlayerController> _player;
    bool _canAttack = true;
    Color _initialColor = Color::White();
    int _damage = 0;
    RoutineHandle _attackRoutine;
};

}  // namespace isles
