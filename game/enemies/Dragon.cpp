/*
 * Runs the dragon's fight from the trigger volume to the win. Entering the volume stores the
 * character in _player, and Update starts Attack once that character is near enough and no attack
 * is under way. The routine only triggers the animation and keeps the time; the fire and its
 * damage come from methods the animation calls. Leaving the volume or dying stops the routine, and
 * death goes on to the win signal and the fade. OnSyncAfterStart has to run first, as it collects
 * the parts the rest uses.
 */
#include "game/enemies/Dragon.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Shader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "framework/flow/HapticHandler.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/SignalBus.h"
#include "game/enemies/StrikeCharacters.h"
#include "game/player/PlayerController.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/HealthView.h"

namespace isles {

namespace {
// The fade after death: the wait before it, its length.
constexpr float kFadeDelay = 1.0f;
// Serves both as the length of the colour tween and as the wait before removal, so the dragon goes
// just as it turns invisible: 1 + 3 = 4 seconds after death.
constexpr float kFadeSeconds = 3.0f;
// The blend factors source alpha and one minus source alpha; the transparent queue.
constexpr int kBlendSrcAlpha = 5;
constexpr int kBlendOneMinusSrcAlpha = 10;
// Queue 3000 is drawn after the opaque geometry, so the fading body blends with what is already
// behind it.
constexpr int kTransparentQueue = 3000;
}  // namespace

const int Dragon::Attack1 = Animator::StringToHash("Attack");
const int Dragon::Idle = Animator::StringToHash("Idle");
const int Dragon::Die = Animator::StringToHash("Die");

void Dragon::Describe(ClassInfo<Dragon>& c) {
    c.Base<DestroyableObject>();
    c.Field("_castPosition", &Dragon::_castPosition);
    c.Field("_fire", &Dragon::_fire);
    c.Field("_finishParticles", &Dragon::_finishParticles);
    c.Method("AttackByCast", &Dragon::AttackByCast);
    c.Method("TriggerFire", &Dragon::TriggerFire);
    c.Method("StopTriggerFire", &Dragon::StopTriggerFire);
    c.Method("TriggerHaptic", &Dragon::TriggerHaptic);
}

void Dragon::OnSyncAfterStart() {
    GameObject* object = GetGameObject();
    _animator = object->GetComponent<Animator>();
    _rigidbody = object->GetComponent<Rigidbody>();
    _allRenderers = object->GetComponentsInChildren<Renderer>(true);
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(false);
    }
}

void Dragon::Update() {
    PlayerController* player = _player.Get();
    if (!ReturnIfIsAlive() || !player || !_canAttack || _attackRoutine.IsValid()) {
        return;
    }
    if (Vec3::Distance(GetTransform()->Position(), player->GetTransform()->Position()) < kReach) {
        _attackRoutine = StartRoutine(Attack());
    }
}

void Dragon::OnTriggerEnter(Collider& other) {
    auto* player = other.GetGameObject()->GetComponent<PlayerController>();
    if (!player) {
        return;
    }
    _player = player;
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(true);
    }
}

void Dragon::OnTriggerExit(Collider& other) {
    if (!other.GetGameObject()->GetComponent<PlayerController>()) {
        return;
    }
    _player = nullptr;
    // The routine stopped below never reaches the line that sets this back, so without it a dragon
    // left in mid-attack would not attack again.
    _canAttack = true;
    if (_animator) {
        _animator->SetTrigger(Idle);
    }
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(false);
    }
    if (_attackRoutine.IsValid()) {
        StopRoutine(_attackRoutine);
        // Update takes a valid handle for a running attack, so a stopped one must be forgotten
        // here.
        _attackRoutine = {};
    }
    if (_animator) {
        // An attack trigger the animator has not used yet would stay set and could play the attack
        // with no one there.
        _animator->ResetTrigger(Attack1);
    }
}

Routine Dragon::Attack() {
    if (_animator) {
        _animator->SetTrigger(Attack1);
    }
    _canAttack = false;
    co_await WaitSeconds{kAttackSeconds};
    _canAttack = true;
    // The attack is over: forget it, so that the next one may start.
    _attackRoutine = {};
}

void Dragon::AttackByCast() {
    // The attack animation may still be fading out when the dragon dies: its fire is out then.
    if (!ReturnIfIsAlive()) {
        return;
    }
    // The hit lands when the animation calls, not when the attack starts. A character 12 units
    // away is within the reach of 15 and starts an attack, yet is hurt only if it is inside the 4
    // unit sphere at this moment. Without a cast position the sphere is centred on the dragon
    // itself.
    StrikeCharacters((_castPosition ? _castPosition : GetTransform())->Position(), kFireRadius, _damage);
}

void Dragon::TriggerFire() {
    if (_fire && ReturnIfIsAlive()) {
        _fire->Play();
        GameSounds::Play(GameSound::DragonFire);
    }
}

void Dragon::StopTriggerFire() {
    // Works on a dead dragon too, unlike TriggerFire, because OnDie uses it to put the fire out.
    if (_fire) {
        _fire->Stop();
    }
}

void Dragon::TriggerHaptic() {
    HapticHandler::SmallHaptic();
}

void Dragon::TakeDamage(float value) {
    DestroyableObject::TakeDamage(value);
    if (_rigidbody) {
        // The push ignores the body's mass: a dragon facing +z gets an acceleration of (0, 0,
        // -350).
        _rigidbody->AddForce(GetTransform()->Forward() * -kPushback, ForceMode::Acceleration);
    }
}

void Dragon::OnDie() {
    if (_attackRoutine.IsValid()) {
        // The handle stays: a dead dragon starts no attack.
        StopRoutine(_attackRoutine);
    }
    StopTriggerFire();
    if (_animator) {
        _animator->SetTrigger(Die);
    }
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(false);
    }
    ChangeColliderState(false);
    StartRoutine(Dissapear());
    _signalBus->Fire(FinishSignal(true, kWinPoints, false));
}

Routine Dragon::Dissapear() {
    co_await WaitSeconds{kFadeDelay};
    if (_finishParticles) {
        _finishParticles->Play();
    }
    const Shader* standard = Shader::Find("Standard");
    for (Renderer* renderer : _allRenderers) {
        std::shared_ptr<Material> current = renderer->SharedMaterial();
        // Each renderer gets a material of its own, so the fade does not touch the shared one it
        // had. The blend settings follow the copy because copied properties could overwrite them.
        auto faded = std::make_shared<Material>(*standard);
        if (current) {
            faded->CopyPropertiesFrom(*current);
        }
        faded->SetOverrideTag("RenderType", "Transparent");
        faded->SetInt("_SrcBlend", kBlendSrcAlpha);
        faded->SetInt("_DstBlend", kBlendOneMinusSrcAlpha);
        faded->SetInt("_ZWrite", 0);
        faded->DisableKeyword("_ALPHATEST_ON");
        faded->EnableKeyword("_ALPHABLEND_ON");
        faded->DisableKeyword("_ALPHAPREMULTIPLY_ON");
        faded->SetRenderQueue(kTransparentQueue);
        renderer->SetMaterial(faded);
        Tweens::MaterialColor(renderer, Color(1, 1, 1, 0), kFadeSeconds);
    }
    co_await WaitSeconds{kFadeSeconds};
    if (_finishParticles) {
        // Its particles finish on their own once the dragon is gone.
        _finishParticles->GetTransform()->SetParent(nullptr, true);
        _finishParticles->Stop();
    }
    Destroy(GetGameObject());
}

void Dragon::OnRespawn() {
    if (_rigidbody) {
        _rigidbody->SetUseGravity(true);
    }
    _canAttack = true;
    if (HealthView* bar = GetHealthView()) {
        bar->SwitchCanvasGroupState(true);
    }
}

}  // namespace isles
