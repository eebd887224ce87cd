#include "game/player/MovementHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "framework/flow/HapticHandler.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/SignalBus.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "game/presentation/TriggerCamera.h"
#include "game/travel/EvaluateSlider.h"
#include "game/travel/ShootWithSliderValue.h"

namespace isles {

namespace {
// Samples per segment when measuring a shot's curve.
constexpr int kPathResolution = 10;
}  // namespace

void MovementHandler::Describe(ClassInfo<MovementHandler>& c) {
    c.Base<Controller>();
    c.Find("_joystick", &MovementHandler::_joystick);
    c.Get("_rigidbody", &MovementHandler::_rigidbody);
    c.Get("_playerController", &MovementHandler::_playerController);
    c.Sub<&MovementHandler::ShootByCannon>("ShootByCannon");
    c.Sub<&MovementHandler::ShootWithSliderValue>("ShootWithSliderValue");
    c.Sub<&MovementHandler::OnFinish>("OnFinish");
}

void MovementHandler::SetupParameters(const PlayerConfig& config) {
    _speed = config.speed;
    _flySpeed = config.flySpeed;
    _jumpForce = config.jumpForce;
    _defaultFallSpeed = config.fallingSpeed;
    _fallSpeedMultiplier = config.fallingSpeedMultiplier;
}

void MovementHandler::IncreaseParameters(const PlayerUpgradeConfig& config) {
    _speed += config.speedUpgrade;
    _flySpeed += config.flySpeedUpgrade;
    _jumpForce = config.jumpForceUpgrade;
}

void MovementHandler::OnMovementUpdate() {
    if (!_rigidbody) {
        return;
    }
    if (_playerState == PlayerState::Fly) {
        FlightSteering();
    } else {
        GroundControl();
    }
}

void MovementHandler::GroundControl() {
    targetRot = 0.0f;
    Vec3 velocity = _rigidbody->Velocity();
    if (!_joystick || !_joystick->IsTouched()) {
        _rigidbody->SetVelocity({0.0f, velocity.y, 0.0f});
        return;
    }
    if (_playerState == PlayerState::Attack && _playerController) {
        _playerController->SwitchState(PlayerState::Idle);
    }
    _playerState = PlayerState::Idle;
    float h = _joystick->Horizontal();
    float v = _joystick->Vertical();
    float dt = GetWorld().GetTime().deltaTime;
    _rigidbody->SetVelocity({h * dt * _speed, velocity.y, v * dt * _speed});
    Transform* transform = GetTransform();
    Vec3 position = transform->Position();
    transform->LookAt({position.x + h, position.y, position.z + v});
}

void MovementHandler::FlightSteering() {
    const Input& input = Input::Current();
    Vec2 pointer = input.PointerPosition();
    if (input.PointerDown()) {
        _initialPos = {pointer.x, pointer.y, 0.0f};
    }
    if (input.PointerHeld()) {
        _currentPos = {pointer.x, pointer.y, 0.0f};
        targetRot = (_currentPos.x - _initialPos.x) * GetWorld().GetTime().deltaTime * kDragTurnRate;
        _initialPos = _currentPos;
    }
    if (input.PointerReleased()) {
        targetRot = 0.0f;
    }
    // Before any shot has been prepared there is no glide to sink at: the body falls under gravity
    // rather than hanging still in the air.
    float sinking =
        _accelerationRatio > 0.0f ? -_defaultFallSpeed * _accelerationRatio : _rigidbody->Velocity().y;
    _rigidbody->SetVelocity({0.0f, sinking, 0.0f});
}

void MovementHandler::FixedUpdate() {
    if (!_canControlFly || _playerState != PlayerState::Fly) {
        return;
    }
    float dt = GetWorld().GetTime().fixedDeltaTime;
    _accelerationRatio = std::clamp(_accelerationRatio + dt, 0.1f, 1.0f);
    Transform* transform = GetTransform();
    transform->SetPosition(transform->Position() +
                           transform->Forward() * (dt * _flySpeed * _accelerationRatio));
    Vec3 euler = transform->EulerAngles();
    transform->SetEulerAngles({euler.x, euler.y + targetRot, euler.z});
}

void MovementHandler::ShootByCannon(const isles::ShootByCannon& obj) {
    _signalBus->Fire(EvaluateSlider(obj, obj.player));
    _accelerationRatio = 0.1f;
    _canControlFly = false;
}

void MovementHandler::ShootWithSliderValue(const isles::ShootWithSliderValue& obj) {
    StartRoutine(Shoot(obj));
}

std::vector<Vec3> MovementHandler::ShotPath(Vec3 start, Vec3 force, float value) {
    Vec3 end = start + force * value;
    // Halfway up and halfway along, counted from the start: halving the end's world height and
    // depth instead would send a cannon standing far from the world's origin back over its own
    // island before the shot goes forward.
    Vec3 middle{start.x, (start.y + end.y) / 2.0f, (start.z + end.z) / 2.0f};
    return {start, middle, end};
}

Routine MovementHandler::Shoot(isles::ShootWithSliderValue obj) {
    Transform* transform = GetTransform();
    std::vector<Vec3> path = ShotPath(transform->Position(), obj.data._force, obj.value);
    HapticHandler::SmallHaptic();
    Tweens::Path(transform, path, obj.data._shootDuration * obj.value, PathSpace::World, kPathResolution)
        .SetUpdate(TweenUpdate::Physics)
        .OnComplete([this] {
            _canControlFly = true;
            _signalBus->Fire(TriggerCamera(CamerasType::Fly));
            if (_rigidbody) {
                _rigidbody->SetUseGravity(false);
            }
        });
    co_await WaitSeconds{1.0f};
}

void MovementHandler::OnFinish(FinishSignal) {
    if (_joystick) {
        _joystick->GetGameObject()->SetActive(false);
    }
}

}  // namespace isles
