#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/di/InjectedMono.h"
#include "game/player/PlayerState.h"

namespace isles {

class AnimatorHandler;
class AttackHandler;
class Controller;
class HealthView;
class HighlightEffect;
class MovementHandler;
class ParticleSystem;
class PlayerConfig;
class PlayerUpgradeConfig;
class Rigidbody;
class StackHandler;
class Transform;
class WaitSystem;
struct FinishSignal;
struct OnSwitchControl;
struct OnTeleport;

// The character's main component: its state, health and level, and what a touch makes it do.
// While a finger is down the joystick steers; when it is lifted the character stands and swings at
// anything alive in reach. It notices a drop below it or a walk off an island's edge, lands the
// character again, sends it back to the start when it dies, falls into a death zone or enters a
// portal, serves the cannon, applies the configuration and upgrades, and stops at the finish.
class PlayerController final : public InjectedMono {
public:
    static void Describe(ClassInfo<PlayerController>& c);

    // The physics layer of the trigger volumes covering the islands.
    static constexpr int kIslandLayer = 6;
    // A drop below the character deeper than this is a fall.
    static constexpr float kFallDistance = 10.0f;
    // A collision in the air lands the character only with ground this close below.
    static constexpr float kLandingDistance = 30.0f;
    // Seconds between two target searches, and between two fall checks.
    static constexpr float kSearchInterval = 0.5f;
    static constexpr float kFallCheckInterval = 0.05f;
    // Seconds the leap off an island's edge pushes.
    static constexpr float kLeapDuration = 0.2f;
    // The probe for ground under the feet: a sphere of this radius, reaching this far above and
    // below the feet.
    static constexpr float kRestProbeRadius = 0.3f;
    static constexpr float kRestReach = 0.1f;

    void OnSyncStart() override;
    void Update() override;
    // In the air, ground under the feet lands the character.
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // Sets the state here and in the movement handler.
    void SwitchState(PlayerState state);
    // One hit from an enemy or the dragon.
    void TakeDamage(int damage);

    // Cannon support: the character is taken in, its body frozen or freed, and it starts to fly.
    void EnterInCannon();
    void SwitchRigidbodyState(bool value);
    void Float();

    // Stops the fall check if it runs.
    void StopCheckFallingRoutine();
    // Switches the outline of every highlight effect on the character.
    void SwitchHighlightState(bool value);

    // Signal handlers: the level is over; control given or taken; the trip back to the start.
    void OnFinish(FinishSignal obj);
    void OnControlSwitched(OnSwitchControl obj);
    void OnTeleported(OnTeleport obj);

    // Routines: health back one frame after a death; the fall check; the target search; the leap.
    Routine OnDie();
    Routine CheckIfDidntFalled();
    Routine CheckForTrees();
    Routine JumpFromIsland();

    // Applies the starting configuration to the controllers and the health.
    void SetupConfig(const PlayerConfig* config);
    // Applies one upgrade; glow plays the level-up effect. Writes the level under "Player{index}".
    void UpdatePlayerParameters(const PlayerUpgradeConfig& config, bool glow);
    // Shows the axe model of the current level.
    void UpgradeAxes();
    // Plays the rising glow around the character.
    void LevelUpEffect();
    // The glow's path: twenty turns of a square helix around its rest position.
    std::vector<Vec3> ObtainGlowPath() const;

    PlayerState State() const { return _state; }
    int Health() const { return _health; }
    int OverallHealth() const { return _overallHealth; }
    int PlayerLevel() const { return _playerLevel; }
    bool CanControl() const { return _canControl; }
    bool Finished() const { return _finished; }
    Vec3 InitialPosition() const { return _initialPosition; }
    // Whether the routines run (their handles are kept while they do).
    bool IsSearching() const;
    bool IsCheckingFall() const;
    bool IsLeaping() const;
    AnimatorHandler* GetAnimatorHandler() const { return _animatorHandler; }

private:
    // Moves the character back to where it started the level.
    void ReturnToStart();
    // A ray from 1 unit above the character straight down: the distance to what it hits.
    std::optional<float> GroundBelow(float maxDistance) const;
    // Whether solid ground other than the character itself is right under its feet.
    bool Resting() const;
    // Ends a flight on the ground: camera, health bar, animation, state, fall check, control.
    void Land();
    void Trigger(int animationID);
    // The controllers the configuration reaches, in the order it reaches them: attack, movement,
    // carrying.
    std::vector<Controller*> Controllers() const;
    bool Running(RoutineHandle handle) const;

    PlayerState _state = PlayerState::Idle;
    AnimatorHandler* _animatorHandler = nullptr;
    MovementHandler* _movementHandler = nullptr;
    // The character's carrying controller.
    StackHandler* _stackHandler = nullptr;
    AttackHandler* _attackHandler = nullptr;
    Rigidbody* _rigidbody = nullptr;
    WaitSystem* _waitSystem = nullptr;
    HealthView* _healthView = nullptr;
    ParticleSystem* _glowOnLevelUp = nullptr;
    const PlayerConfig* _playerConfig = nullptr;
    Transform* _axesParent = nullptr;
    std::vector<HighlightEffect*> _highlightEffect;
    RoutineHandle _treesSearchRoutine;
    RoutineHandle _checkIfFalledRoutine;
    RoutineHandle _jumpFromIslandRoutine;
    Vec3 _initialPosition;
    // The physics step of the last fall into a death zone: the zones of neighbouring islands
    // overlap, and one fall enters them all in the same step.
    double _deathZoneStep = -1.0;
    Vec3 _initialRotation;
    bool _canControl = true;
    bool _finished = false;
    int _overallHealth = 0;
    int _health = 0;
    int _playerLevel = 0;
};

}  // namespace isles
