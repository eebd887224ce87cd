#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/di/InjectedMono.h"
#include "game/presentation/CamerasType.h"

namespace isles {

class GameObject;
class PlayerController;
class VirtualCamera;
class WaitSystem;
struct FinishSignal;
struct TriggerCamera;

// The level's camera director. It owns the four virtual cameras (play, flight, the return to the
// start and the finale), makes the one asked for live, and plays the timed return-to-start
// sequence that also tells the character when to freeze and when it may move again.
class CameraHandler final : public InjectedMono {
public:
    static void Describe(ClassInfo<CameraHandler>& c);

    // The priority of a camera asked for; the others drop to 0.
    static constexpr int kChosenPriority = 111;
    // Seconds of the finale before the view cuts to the princess.
    static constexpr float kPrincessDelay = 3.0f;
    // The return to the start: the view holds where the character was, then the initial camera
    // shows it arriving, then the play camera takes over and settles.
    static constexpr float kHoldTime = 0.3f;
    static constexpr float kInitialTime = 1.0f;
    static constexpr float kSettleTime = 0.5f;
    // Body damping of the play camera while it snaps to the returned character, and afterwards.
    static constexpr float kSnapDamping = 0.0f;
    static constexpr float kPlayDamping = 4.0f;

    void OnSyncStart() override;

    // A camera request from the character or its movement: Main and Fly switch to that camera,
    // InitialCamera plays the return to the start, Princess is ignored (the finale asks for it).
    void OnTriggerCamera(isles::TriggerCamera camera);
    // The level is over: the princess camera takes over after a short delay.
    void OnFinish(FinishSignal obj);

    // Makes one camera live: every camera to 0, then that one to the chosen priority.
    void TriggerCamera(CamerasType type);
    // The virtual camera of a kind, or nullptr for a kind without one.
    VirtualCamera* ReturnCamera(CamerasType type) const;
    // The return-to-start sequence, not yet started.
    Routine SwitchToInit();

private:
    void SetPriority(VirtualCamera* camera, int priority);
    // Follow and look-at of the play and flight cameras.
    void Target(Transform* target);
    void SetMainDamping(float seconds);

    PlayerController* _playerController = nullptr;
    WaitSystem* _waitSystem = nullptr;
    VirtualCamera* _mainCamera = nullptr;
    VirtualCamera* _initialCamera = nullptr;
    VirtualCamera* _pricessCamera = nullptr;
    VirtualCamera* _flyCamera = nullptr;
};

}  // namespace isles
