#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/player/Controller.h"
#include "game/player/PlayerState.h"

namespace isles {

class Joystick;
class PlayerController;
class Rigidbody;
struct FinishSignal;
struct ShootByCannon;
struct ShootWithSliderValue;

// Moves the character. On the ground the joystick becomes a horizontal velocity and a heading;
// after a cannon shot it flies the character along a curve, then glides it forward while the
// player steers by dragging sideways, until it lands.
class MovementHandler final : public Controller {
public:
    static void Describe(ClassInfo<MovementHandler>& c);

    // The force of the leap off an island's edge.
    static constexpr float kJumpForce = 50.0f;
    // Degrees of glide yaw per pixel of sideways drag and second.
    static constexpr float kDragTurnRate = 5.0f;

    void SetupParameters(const PlayerConfig& config) override;
    void IncreaseParameters(const PlayerUpgradeConfig& config) override;

    // Keeps the character's state, which the steering depends on.
    void SwitchState(PlayerState state) { _playerState = state; }
    // One frame of steering; the character controller calls it while the player may steer.
    void OnMovementUpdate();
    // The glide.
    void FixedUpdate() override;

    // A cannon has taken the character in: the aiming slider is shown and the glide reset.
    // (The record types are named in full here: the handlers carry their names.)
    void ShootByCannon(const isles::ShootByCannon& obj);
    // The slider was stopped: the shot starts.
    void ShootWithSliderValue(const isles::ShootWithSliderValue& obj);
    // The curved flight of a shot, then the glide.
    Routine Shoot(isles::ShootWithSliderValue obj);
    // The level is over: the joystick is hidden.
    void OnFinish(FinishSignal obj);
    float ReturnJumpForce() const { return kJumpForce; }

    // The three points a shot from start flies through with the slider at value and the given
    // launch force: the start, a middle point halfway up and along (at the start's x), the end.
    static std::vector<Vec3> ShotPath(Vec3 start, Vec3 force, float value);

    float Speed() const { return _speed; }
    float FlySpeed() const { return _flySpeed; }
    float JumpForce() const { return _jumpForce; }
    float DefaultFallSpeed() const { return _defaultFallSpeed; }
    float FallSpeedMultiplier() const { return _fallSpeedMultiplier; }
    float AccelerationRatio() const { return _accelerationRatio; }
    bool CanControlFly() const { return _canControlFly; }
    PlayerState State() const { return _playerState; }
    float TargetRot() const { return targetRot; }

private:
    void GroundControl();
    void FlightSteering();

    Joystick* _joystick = nullptr;
    Rigidbody* _rigidbody = nullptr;
    PlayerController* _playerController = nullptr;
    float _speed = 0.0f;
    float _flySpeed = 0.0f;
    float _defaultFallSpeed = 0.0f;
    float _fallSpeedMultiplier = 0.0f;
    float _jumpForce = 0.0f;
    float _accelerationRatio = 0.0f;
    bool _canControlFly = false;
    PlayerState _playerState = PlayerState::Idle;
    Vec3 _initialPos;
    Vec3 _currentPos;
    // Yaw in degrees added at each physics step of the glide.
    float targetRot = 0.0f;
};

}  // namespace isles
