/*
 * Runs an enemy that chases the character and strikes it, from first contact through death and
 * respawn. The trigger volume sets and clears _player; Update faces that character and starts
 * Attack when it is close, and SetDestination passes the chase to the navigation. Attack halts the
 * enemy for a pause and then resumes the chase, while the damage itself comes from AttackByCast,
 * called during the animation. OnDie switches off the agent, gravity and model, and OnRespawn has
 * to switch them back on.
 */
#include "game/enemies/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/nav/DestinationTarget.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "framework/signals/OnPlayerDissapeared.h"
#include "framework/signals/SignalBus.h"
#include "game/enemies/StrikeCharacters.h"
#include "game/player/PlayerController.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/HealthView.h"
#include "game/presentation/OnTriggerParticles.h"

namespace isles {

namespace {
// Linear drag that stops a dead enemy's body at once.
constexpr float kDeadDrag = 100000.0f;
}  // namespace

const int Enemy::Attack1 = Animator::StringToHash("Attack");
const int Enemy::Die1 = Animator::StringToHash("Die1");
const int Enemy::Die2 = Animator::StringToHash("Die2");
const int Enemy::Die3 = Animator::StringToHash("Die3");
const int Enemy::Walking = Animator::StringToHash("Walking");
const int Enemy::Idle = Animator::StringToHash("Idle");

void Enemy::Describe(ClassInfo<Enemy>& c) {
    c.Base<DestroyableObject>();
    c.Method("AttackByCast", &Enemy::AttackByCast);
}

void Enemy::OnSyncAfterStart() {
    _signalBus->Sub<&Enemy::OnPlayerDissapeared>(this);
    GameObject* object = GetGameObject();
    _ai = object->GetComponent<NavMeshAgent>();
    _destinationTarget = object->GetComponent<DestinationTarget>();
    _animator = object->GetComponent<Animator>();
    _rigidbody = object->GetComponent<Rigidbody>();
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(false);
    }
    if (Renderer* renderer = MainRenderer()) {
        if (auto material = renderer->SharedMaterial()) {
            _initialColor = material->GetColor();
        }
    }
}

void Enemy::Update() {
    PlayerController* player = _player.Get();
    if (!ReturnIfIsAlive() || !player) {
        return;
    }
    Transform* self = GetTransform();
    const Vec3 target = player->GetTransform()->Position();
    if (Vec3::Distance(self->Position(), target) < kStrikeDistance && _canAttack) {
        // _canAttack alone holds back a second attack: it is false from the start of the routine
        // until the pause ends, while the handle stays set afterwards.
        _attackRoutine = StartRoutine(Attack(_player));
    }
    // Looks at the character's x and z but at its own height, so it turns without tilting: from
    // (0, 0, 0) a character at (3, 2, 4) is looked at as (3, 0, 4).
    self->LookAt({target.x, self->Position().y, target.z});
}

bool Enemy::IsStriking() const {
    // Attack does not clear the handle when it ends, so the scheduler is asked whether the routine
    // still runs.
    return _attackRoutine.IsValid() && GetWorld().Routines().IsRunning(_attackRoutine);
}

void Enemy::OnTriggerEnter(Collider& other) {
    auto* player = other.GetGameObject()->GetComponent<PlayerController>();
    if (!player) {
        return;
    }
    _player = player;
    SetDestination(player->GetTransform(), true);
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(true);
    }
}

void Enemy::OnTriggerExit(Collider& other) {
    if (!other.GetGameObject()->GetComponent<PlayerController>()) {
        return;
    }
    _player = nullptr;
    SetDestination(nullptr, true);
    if (_animator) {
        _animator->SetTrigger(Idle);
    }
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(false);
    }
}

// A null target means stay: the enemy is given its own transform to walk to. With the agent off
// nothing happens, not even the animation.
void Enemy::SetDestination(Transform* trans, bool changeAnim) {
    if (!_ai || !_ai->Enabled()) {
        return;
    }
    if (_destinationTarget) {
        _destinationTarget->SetTarget(trans ? trans : GetTransform());
    }
    if (changeAnim && _animator) {
        _animator->SetTrigger(trans ? Walking : Idle);
    }
}

// Keeps its own handle on the character, since _player may be cleared during the pause.
Routine Enemy::Attack(Ref<PlayerController> playerController) {
    if (_animator) {
        _animator->SetTrigger(Attack1);
    }
    _canAttack = false;
    SetDestination(nullptr, true);
    co_await WaitSeconds{kStrikePause};
    // The chase goes on after the character struck at, even if it left the volume meanwhile.
    PlayerController* struck = playerController.Get();
    SetDestination(struck ? struck->GetTransform() : nullptr, true);
    _canAttack = true;
}

void Enemy::AttackByCast() {
    // The attack animation may still be fading out when the enemy dies: a dead enemy hurts no one.
    if (!ReturnIfIsAlive()) {
        return;
    }
    GameSounds::Play(GameSound::EnemyStrike);
    StrikeCharacters(GetTransform()->Position(), kBlowRadius, _damage);
}

void Enemy::TakeDamage(float value) {
    if (_rigidbody) {
        // The push goes in before the damage, so if the hit kills, OnDie's drag and zero velocity
        // come after it.
        _rigidbody->AddForce(GetTransform()->Forward() * -kPushback, ForceMode::Acceleration);
    }
    DestroyableObject::TakeDamage(value);
}

int Enemy::ReturnRandomDieAnimation() {
    // Any value other than 1 or 2 ends in Die3, so a trigger is returned whatever is drawn.
    switch (Random::Global().Range(1, 4)) {
        case 1:
            return Die1;
        case 2:
            return Die2;
        default:
            return Die3;
    }
}

void Enemy::SwitchModel(bool visible) {
    for (Renderer* renderer : GetGameObject()->GetComponentsInChildren<Renderer>(true)) {
        renderer->SetEnabled(visible);
    }
}

void Enemy::OnDie() {
    if (_attackRoutine.IsValid()) {
        StopRoutine(_attackRoutine);
    }
    if (_ai) {
        _ai->SetEnabled(false);
    }
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(false);
    }
    if (_animator) {
        _animator->SetTrigger(ReturnRandomDieAnimation());
    }
    if (_rigidbody) {
        // The colliders go off below, and with gravity the body would drop through the ground.
        _rigidbody->SetUseGravity(false);
        _rigidbody->SetDrag(kDeadDrag);
    }
    ChangeColliderState(false);
    ChangeRendererState(false);
    SwitchModel(false);
    _signalBus->Fire(
        OnTriggerParticles(ParticlesType::Enemy, GetTransform()->Position() + Vec3{0.0f, 2.0f, 0.0f}));
    if (_rigidbody) {
        _rigidbody->SetVelocity(Vec3::Zero());
    }
}

void Enemy::OnRespawn() {
    if (Renderer* renderer = MainRenderer()) {
        // Its own copy: the enemies share the authored material.
        if (auto material = renderer->GetMaterial()) {
            material->SetColor(_initialColor);
        }
    }
    SwitchModel(true);
    if (_ai) {
        // Must come before SetDestination, which does nothing while the agent is off.
        _ai->SetEnabled(true);
    }
    if (_rigidbody) {
        _rigidbody->SetUseGravity(true);
        _rigidbody->SetDrag(0.0f);
    }
    // A death in mid-attack stops the routine before it sets this back.
    _canAttack = true;
    PlayerController* player = _player.Get();
    // OnDie leaves _player alone, so an enemy that still knows its character goes straight back to
    // chasing it.
    SetDestination(player ? player->GetTransform() : nullptr, true);
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(player != nullptr);
    }
    _signalBus->Fire(OnTriggerParticles(ParticlesType::Enemy, GetTransform()->Position()));
}

// The isles:: is needed because inside the class the method's own name hides the signal type.
void Enemy::OnPlayerDissapeared(isles::OnPlayerDissapeared) {
    SetDestination(nullptr, true);
    _player = nullptr;
    if (_animator) {
        // Covers an enemy whose agent is off or absent, for which SetDestination returns before
        // touching the animator.
        _animator->SetTrigger(Idle);
    }
}

}  // namespace isles
