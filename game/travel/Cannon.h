#pragma once

#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "framework/di/InjectedMono.h"
#include "game/resources/ICannon.h"

namespace isles {

class CannonTransformer;
class CannonTrigger;
class PlayerController;
class ResourceTakerTrigger;
class Trajectory;
class Transform;
struct ShootWithSliderValue;

// A cannon that takes the character to the next island. The character walking into the entry
// volume hops along a short arc into the muzzle and waits there while the player aims with the
// slider; when the slider stops, the barrel swings up and lets the character go, and the movement
// handler flies it along a curve that grows with the slider's value.
class Cannon final : public InjectedMono, public ICannon {
public:
    static void Describe(ClassInfo<Cannon>& c);

    // Seconds of the hop into the muzzle, and its height above the straight line's midpoint.
    static constexpr float kEntrySeconds = 1.0f;
    static constexpr float kEntryLift = 3.5f;
    // Seconds the barrel takes to swing up before it lets the character go.
    static constexpr float kSwingSeconds = 0.3f;
    // Seconds the character takes to turn upright after the release.
    static constexpr float kUprightSeconds = 1.0f;

    void OnSyncStart() override;

    // Takes the character in: it hops into the muzzle and is held there; action runs when it
    // has arrived, then the shot is prepared.
    void ShootCannon(PlayerController* player, std::function<void()> action);
    // The hop from playerPosition into the muzzle: start, a point 3.5 units above the midpoint,
    // the muzzle.
    std::array<Vec3, 3> ReturnPath(Vec3 playerPosition) const;
    // Announces the shot of this cannon for player (the aiming slider answers it).
    void Shoot(PlayerController* player);
    // The slider has stopped: swing the barrel and release the character of the record.
    void TriggerAnimation(ShootWithSliderValue obj);
    // Shows or hides the cannon's own taker zone; a finished cannon takes nothing more.
    void SwitchState(bool value) override;
    // Shows or hides the cannon's entry volume, unless the volume is set to stay.
    void SwitchAuraState(bool value) override;

    Vec3 ShootForce() const { return _shootForce; }
    float ShootDuration() const { return _shootDuration; }
    Transform* ShootPosition() const { return _shootPosition; }
    Transform* TargetIsland() const { return _targetIsland; }
    CannonTrigger* GetCannonTrigger() const { return _cannonTrigger; }

private:
    // The editor's Shoot button: shoots the scene's character.
    void ShootFromEditor();
    // Lets the character go: control back, body free, flying, detached and turning upright.
    void Release(PlayerController* player);

    CannonTransformer* _cannonTransformer = nullptr;
    Transform* _shootPosition = nullptr;
    Transform* _targetIsland = nullptr;
    Vec3 _shootForce;
    float _shootDuration = 0.0f;
    CannonTrigger* _cannonTrigger = nullptr;
    ResourceTakerTrigger* _resourceTakerTrigger = nullptr;
    Trajectory* _trajectory = nullptr;
};

}  // namespace isles
