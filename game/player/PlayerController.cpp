#include "game/player/PlayerController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/HighlightEffect.h"
#include "engine/tween/Tweens.h"
#include "framework/flow/HapticHandler.h"
#include "framework/runtime/WaitSystem.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/OnPlayerDissapeared.h"
#include "framework/signals/OnSwitchControl.h"
#include "framework/signals/OnTeleport.h"
#include "framework/signals/ResetAllResources.h"
#include "framework/signals/SignalBus.h"
#include "game/player/AnimatorHandler.h"
#include "game/player/AttackHandler.h"
#include "game/player/DeathZone.h"
#include "game/player/IDestroyable.h"
#include "game/player/ITeleport.h"
#include "game/player/MovementHandler.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "game/presentation/HealthView.h"
#include "game/presentation/TriggerCamera.h"
#include "game/resources/StackHandler.h"

namespace isles {

namespace {
// Seconds without control after a landing.
constexpr float kLandingPause = 0.5f;
// The level-up glow: seconds along its path, turns, rise per turn and half-width of a turn.
constexpr float kGlowDuration = 1.5f;
constexpr int kGlowTurns = 20;
constexpr float kGlowRise = 0.15f;
constexpr float kGlowHalfWidth = 1.5f;
constexpr int kGlowResolution = 10;
}  // namespace

void PlayerController::Describe(ClassInfo<PlayerController>& c) {
    c.Base<InjectedMono>();
    c.Get("_animatorHandler", &PlayerController::_animatorHandler);
    c.Get("_movementHandler", &PlayerController::_movementHandler);
    c.Get("_attackHandler", &PlayerController::_attackHandler);
    c.Get("_rigidbody", &PlayerController::_rigidbody);
    c.In("_waitSystem", &PlayerController::_waitSystem);
    c.GetChild("_healthView", &PlayerController::_healthView);
    c.GetChild("_glowOnLevelUp", &PlayerController::_glowOnLevelUp);
    c.Field("_playerConfig", &PlayerController::_playerConfig);
    c.Field("_axesParent", &PlayerController::_axesParent);
    c.Sub<&PlayerController::OnFinish>("OnFinish");
    c.Sub<&PlayerController::OnControlSwitched>("OnControlSwitched");
    c.Sub<&PlayerController::OnTeleported>("OnTeleported");
}

void PlayerController::OnSyncStart() {
    _stackHandler = GetGameObject()->GetComponent<StackHandler>();
    Time& time = GetWorld().GetTime();
    time.vSyncCount = 0;
    time.targetFrameRate = 60;
    _initialPosition = GetTransform()->Position();
    _initialRotation = GetTransform()->EulerAngles();
    _highlightEffect = GetGameObject()->GetComponentsInChildren<HighlightEffect>();
    _checkIfFalledRoutine = StartRoutine(CheckIfDidntFalled());
    SetupConfig(_playerConfig);
}

void PlayerController::Update() {
    if (_finished) {
        return;
    }
    if (_canControl && _movementHandler) {
        _movementHandler->OnMovementUpdate();
    }
    if (_animatorHandler && _rigidbody) {
        _animatorHandler->UpdateMovementBlendTree(_rigidbody->Velocity().Length());
    }
    if (_state == PlayerState::Fly) {
        return;
    }
    const Input& input = Input::Current();
    if (input.PointerDown()) {
        if (Running(_treesSearchRoutine)) {
            StopRoutine(_treesSearchRoutine);
            _treesSearchRoutine = {};
            if (_animatorHandler) {
                _animatorHandler->ForceTriggerBlendTree();
            }
        }
        SwitchState(PlayerState::Idle);
    }
    if (input.PointerReleased()) {
        SwitchState(PlayerState::Attack);
        // A search left over from before a flight would otherwise run on unseen beside the new one.
        StopRoutine(_treesSearchRoutine);
        _treesSearchRoutine = StartRoutine(CheckForTrees());
    }
}

void PlayerController::SwitchState(PlayerState state) {
    if (_movementHandler) {
        _movementHandler->SwitchState(state);
    }
    _state = state;
}

bool PlayerController::Running(RoutineHandle handle) const {
    return handle.IsValid() && GetWorld().Routines().IsRunning(handle);
}

bool PlayerController::IsSearching() const {
    return Running(_treesSearchRoutine);
}

bool PlayerController::IsCheckingFall() const {
    return Running(_checkIfFalledRoutine);
}

bool PlayerController::IsLeaping() const {
    return Running(_jumpFromIslandRoutine);
}

void PlayerController::Trigger(int animationID) {
    if (_animatorHandler) {
        _animatorHandler->TriggerAnimation(animationID, true);
    }
}

std::optional<float> PlayerController::GroundBelow(float maxDistance) const {
    // Only solid colliders are ground: the island volumes and the death zones below are triggers.
    std::optional<RaycastHit> hit =
        Physics::Raycast(GetTransform()->Position() + Vec3::Up(), Vec3::Down(), maxDistance,
                         kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    if (!hit) {
        return std::nullopt;
    }
    return hit->distance;
}

bool PlayerController::Resting() const {
    // A small sphere swept from just above the feet to just below them: it also finds a rim the
    // character rests on with its centre already past the edge, where a ray straight down misses.
    Vec3 origin = GetTransform()->Position() + Vec3::Up() * (kRestProbeRadius + kRestReach);
    for (const RaycastHit& hit :
         Physics::SphereCastAll(origin, kRestProbeRadius, Vec3::Down(), 2.0f * kRestReach,
                                kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        if (hit.collider->AttachedRigidbody() != _rigidbody) {
            return true;
        }
    }
    return false;
}

Routine PlayerController::CheckForTrees() {
    while (true) {
        if (_state == PlayerState::Attack) {
            float radius = _playerConfig ? _playerConfig->range : 0.0f;
            bool found = false;
            for (const RaycastHit& hit :
                 Physics::SphereCastAll(GetTransform()->Position(), radius, Vec3::Up())) {
                if (hit.collider->IsTrigger()) {
                    continue;
                }
                auto* target = hit.collider->GetGameObject()->GetComponent<IDestroyable>();
                if (!target || !target->ReturnIfIsAlive()) {
                    continue;
                }
                if (_animatorHandler && !_animatorHandler->ReturnAttackTriggerState()) {
                    _animatorHandler->TriggerAnimation(AnimatorHandler::Attack, true);
                }
                found = true;
            }
            if (!found && _animatorHandler) {
                _animatorHandler->TriggerAnimation(AnimatorHandler::Attack, false);
            }
        }
        co_await WaitSeconds{kSearchInterval};
    }
}

Routine PlayerController::CheckIfDidntFalled() {
    while (true) {
        if (_state != PlayerState::Fly) {
            // A ray that hits nothing is no fall: the death zones below the islands catch that drop.
            std::optional<float> ground = GroundBelow(kUnlimited);
            if (ground && *ground > kFallDistance) {
                if (_rigidbody) {
                    _rigidbody->SetVelocity({0.0f, _rigidbody->Velocity().y, 0.0f});
                }
                Trigger(AnimatorHandler::Floating);
                SwitchState(PlayerState::Fly);
                _checkIfFalledRoutine = {};
                co_return;
            }
        }
        co_await WaitSeconds{kFallCheckInterval};
    }
}

void PlayerController::StopCheckFallingRoutine() {
    StopRoutine(_checkIfFalledRoutine);
    _checkIfFalledRoutine = {};
}

void PlayerController::OnTriggerExit(Collider& other) {
    if (other.GetGameObject()->Layer() != kIslandLayer || _state == PlayerState::Fly || !_canControl ||
        Running(_jumpFromIslandRoutine) || _health <= 0) {
        return;
    }
    if (_healthView) {
        _healthView->SwitchCanvasGroupState(false);
    }
    _jumpFromIslandRoutine = StartRoutine(JumpFromIsland());
}

Routine PlayerController::JumpFromIsland() {
    SwitchState(PlayerState::Fly);
    Trigger(AnimatorHandler::Floating);
    Vec3 direction = GetTransform()->Forward();
    _signalBus->Fire(OnSwitchControl(false));
    float force = _movementHandler ? _movementHandler->ReturnJumpForce() : MovementHandler::kJumpForce;
    float elapsed = 0.0f;
    while (elapsed < kLeapDuration) {
        if (_rigidbody) {
            _rigidbody->AddForce((direction + Vec3::Up()) * force, ForceMode::Acceleration);
        }
        elapsed += GetWorld().GetTime().deltaTime;
        co_await NextFrame{};
    }
    _jumpFromIslandRoutine = {};
}

void PlayerController::FixedUpdate() {
    // A flight that ends on ground without a new contact (the body already touched it when the
    // flight began) would otherwise never land, and the character would be stuck in the air.
    if (_finished || _state != PlayerState::Fly || Running(_jumpFromIslandRoutine) || !_rigidbody ||
        _rigidbody->IsKinematic() || !Resting()) {
        return;
    }
    Land();
}

void PlayerController::OnCollisionEnter(const Collision&) {
    if (_state != PlayerState::Fly || !GroundBelow(kLandingDistance)) {
        return;
    }
    Land();
}

void PlayerController::Land() {
    if (_rigidbody) {
        _rigidbody->SetUseGravity(true);
    }
    _signalBus->Fire(TriggerCamera(CamerasType::Main));
    if (_healthView) {
        _healthView->SwitchCanvasGroupState(true);
    }
    Trigger(AnimatorHandler::Landing);
    SwitchState(PlayerState::Attack);
    StopCheckFallingRoutine();
    _checkIfFalledRoutine = StartRoutine(CheckIfDidntFalled());
    Transform* transform = GetTransform();
    transform->SetEulerAngles({0.0f, transform->EulerAngles().y, 0.0f});
    _signalBus->Fire(OnSwitchControl(false));
    if (_waitSystem) {
        SignalBus* bus = _signalBus;
        _waitSystem->WaitRoutine(kLandingPause,
                                 BoundCallback(*this, [bus] { bus->Fire(OnSwitchControl(true)); }));
    }
}

void PlayerController::ReturnToStart() {
    GetTransform()->SetPosition(_initialPosition);
    // Arriving with the speed of a fall would drive the body into the ground, or drift it away
    // from the start before the return sequence stops it.
    if (_rigidbody) {
        _rigidbody->SetVelocity(Vec3::Zero());
    }
}

void PlayerController::OnTriggerEnter(Collider& other) {
    GameObject* object = other.GetGameObject();
    if (object->GetComponent<DeathZone>()) {
        const double step = GetWorld().GetTime().fixedTime;
        if (step == _deathZoneStep) {
            return;
        }
        _deathZoneStep = step;
        _signalBus->Fire(TriggerCamera(CamerasType::InitialCamera));
        _signalBus->Fire(ResetAllResources());
        SwitchState(PlayerState::Idle);
        if (_animatorHandler) {
            _animatorHandler->ForceTriggerBlendTree();
        }
        _health = _overallHealth;
        ReturnToStart();
    } else if (auto* teleport = object->GetComponent<ITeleport>()) {
        _signalBus->Fire(OnSwitchControl(false));
        teleport->StopAndStart();
        _signalBus->Fire(TriggerCamera(CamerasType::InitialCamera));
        _signalBus->Fire(OnPlayerDissapeared());
        ReturnToStart();
    }
}

void PlayerController::OnTeleported(OnTeleport obj) {
    if (_rigidbody) {
        _rigidbody->SetVelocity(Vec3::Zero());
    }
    GetTransform()->SetEulerAngles(_initialRotation);
    _signalBus->Fire(OnSwitchControl(obj.value));
}

void PlayerController::OnControlSwitched(OnSwitchControl obj) {
    _canControl = obj.value;
}

void PlayerController::TakeDamage(int damage) {
    HapticHandler::SmallHaptic();
    _health -= damage;
    if (_healthView) {
        _healthView->ChangeImageValue(static_cast<float>(_health) / static_cast<float>(_overallHealth));
    }
    if (_health > 0) {
        return;
    }
    // Every hit at or below zero sends the character back again; OnDie heals once per hit.
    _signalBus->Fire(TriggerCamera(CamerasType::InitialCamera));
    _signalBus->Fire(ResetAllResources());
    ReturnToStart();
    StartRoutine(OnDie());
    if (_rigidbody) {
        _rigidbody->SetVelocity(Vec3::Zero());
    }
}

Routine PlayerController::OnDie() {
    co_await NextFrame{};
    _health = _overallHealth;
    if (_healthView) {
        _healthView->ChangeImageValue(static_cast<float>(_overallHealth) /
                                      static_cast<float>(_overallHealth));
        _healthView->SwitchCanvasGroupState(true);
    }
}

void PlayerController::EnterInCannon() {
    _canControl = false;
    if (_healthView) {
        _healthView->SwitchCanvasGroupState(false);
    }
    Trigger(AnimatorHandler::Flip);
    SwitchHighlightState(false);
}

void PlayerController::SwitchRigidbodyState(bool value) {
    if (_rigidbody) {
        _rigidbody->SetUseGravity(value);
        _rigidbody->SetIsKinematic(!value);
    }
}

void PlayerController::Float() {
    StopCheckFallingRoutine();
    SwitchState(PlayerState::Fly);
    Trigger(AnimatorHandler::Floating);
}

void PlayerController::SwitchHighlightState(bool value) {
    for (HighlightEffect* effect : _highlightEffect) {
        effect->SetHighlighted(value);
    }
}

void PlayerController::OnFinish(FinishSignal) {
    _signalBus->Fire(OnSwitchControl(false));
    _finished = true;
    Trigger(AnimatorHandler::Win);
}

std::vector<Controller*> PlayerController::Controllers() const {
    std::vector<Controller*> controllers;
    for (Controller* controller :
         {static_cast<Controller*>(_attackHandler), static_cast<Controller*>(_movementHandler),
          static_cast<Controller*>(_stackHandler)}) {
        if (controller) {
            controllers.push_back(controller);
        }
    }
    return controllers;
}

void PlayerController::SetupConfig(const PlayerConfig* config) {
    _playerConfig = config;
    if (!config) {
        Log::Error("The character '{}' has no player configuration: its numbers stay at 0",
                   GetGameObject()->Name());
        return;
    }
    for (Controller* controller : Controllers()) {
        controller->SetupParameters(*config);
    }
    _overallHealth = _health = config->Health;
}

void PlayerController::UpdatePlayerParameters(const PlayerUpgradeConfig& config, bool glow) {
    _overallHealth += config.healthUpgrade;
    _health = _overallHealth;
    _playerLevel += 1;
    for (Controller* controller : Controllers()) {
        controller->IncreaseParameters(config);
    }
    if (glow) {
        LevelUpEffect();
    }
    if (_healthView) {
        _healthView->ChangeImageValue(static_cast<float>(_health) / static_cast<float>(_overallHealth));
    }
    UpgradeAxes();
    Scene* scene = GetWorld().ActiveScene();
    PlayerPrefs::SetInt(fmt::format("Player{}", scene ? scene->BuildIndex() : 0), _playerLevel);
}

void PlayerController::UpgradeAxes() {
    if (!_axesParent || _axesParent->ChildCount() == 0) {
        return;
    }
    int count = _axesParent->ChildCount();
    for (Transform* child : _axesParent->Children()) {
        child->GetGameObject()->SetActive(false);
    }
    _axesParent->GetChild(std::min(_playerLevel, count - 1))->GetGameObject()->SetActive(true);
}

std::vector<Vec3> PlayerController::ObtainGlowPath() const {
    std::vector<Vec3> path;
    if (!_glowOnLevelUp) {
        return path;
    }
    Vec3 rest = _glowOnLevelUp->GetTransform()->LocalPosition();
    path.reserve(kGlowTurns * 4);
    for (int i = 0; i < kGlowTurns; ++i) {
        float y = rest.y + kGlowRise * static_cast<float>(i);
        path.push_back({rest.x, y, rest.z + kGlowHalfWidth});
        path.push_back({rest.x - kGlowHalfWidth, y, rest.z});
        path.push_back({rest.x, y, rest.z - kGlowHalfWidth});
        path.push_back({rest.x + kGlowHalfWidth, y, rest.z});
    }
    return path;
}

void PlayerController::LevelUpEffect() {
    if (!_glowOnLevelUp) {
        return;
    }
    ParticleSystem* glow = _glowOnLevelUp;
    glow->Play();
    Transform* transform = glow->GetTransform();
    std::vector<Vec3> path = ObtainGlowPath();
    Tweens::Path(transform, path, kGlowDuration, PathSpace::Local, kGlowResolution)
        .OnComplete([glow, transform] {
            glow->Stop();
            transform->SetLocalPosition(Vec3::Zero());
        });
}

}  // namespace isles
