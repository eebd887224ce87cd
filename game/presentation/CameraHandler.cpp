#include "game/presentation/CameraHandler.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/runtime/WaitSystem.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/OnTeleport.h"
#include "framework/signals/SignalBus.h"
#include "game/player/PlayerController.h"
#include "game/presentation/TriggerCamera.h"

namespace isles {

void CameraHandler::Describe(ClassInfo<CameraHandler>& c) {
    c.Base<InjectedMono>();
    c.Find("_playerController", &CameraHandler::_playerController);
    c.In("_waitSystem", &CameraHandler::_waitSystem);
    c.Field("_mainCamera", &CameraHandler::_mainCamera);
    c.Field("_initialCamera", &CameraHandler::_initialCamera);
    c.Field("_pricessCamera", &CameraHandler::_pricessCamera);
    c.Field("_flyCamera", &CameraHandler::_flyCamera);
}

void CameraHandler::OnSyncStart() {
    _signalBus->Sub<&CameraHandler::OnTriggerCamera>(this);
    _signalBus->Sub<&CameraHandler::OnFinish>(this);
}

void CameraHandler::OnTriggerCamera(isles::TriggerCamera camera) {
    switch (camera.CamerasType) {
        case CamerasType::Main:
        case CamerasType::Fly:
            TriggerCamera(camera.CamerasType);
            break;
        case CamerasType::InitialCamera:
            StartRoutine(SwitchToInit());
            break;
        case CamerasType::Princess:
            // The princess is shown only by the finale.
            break;
    }
}

void CameraHandler::OnFinish(FinishSignal) {
    if (!_waitSystem) {
        return;
    }
    _waitSystem->WaitRoutine(kPrincessDelay,
                             BoundCallback(*this, [this] { TriggerCamera(CamerasType::Princess); }));
}

void CameraHandler::SetPriority(VirtualCamera* camera, int priority) {
    if (camera) {
        camera->SetPriority(priority);
    }
}

void CameraHandler::TriggerCamera(CamerasType type) {
    SetPriority(_mainCamera, 0);
    SetPriority(_initialCamera, 0);
    SetPriority(_flyCamera, 0);
    SetPriority(_pricessCamera, 0);
    SetPriority(ReturnCamera(type), kChosenPriority);
}

VirtualCamera* CameraHandler::ReturnCamera(CamerasType type) const {
    switch (type) {
        case CamerasType::Main:
            return _mainCamera;
        case CamerasType::InitialCamera:
            return _initialCamera;
        case CamerasType::Princess:
            return _pricessCamera;
        case CamerasType::Fly:
            return _flyCamera;
    }
    return nullptr;
}

void CameraHandler::Target(Transform* target) {
    for (VirtualCamera* camera : {_flyCamera, _mainCamera}) {
        if (camera) {
            camera->SetFollow(target);
            camera->SetLookAt(target);
        }
    }
}

void CameraHandler::SetMainDamping(float seconds) {
    if (_mainCamera) {
        _mainCamera->SetDamping({seconds, seconds, seconds});
    }
}

Routine CameraHandler::SwitchToInit() {
    // The view holds where the character was while it is taken away: the cameras that follow it
    // follow a marker left at that spot instead.
    GameObject* anchor = GetGameObject()->GetScene()->CreateObject("CameraAnchor");
    Ref<Transform> player = _playerController ? _playerController->GetTransform() : nullptr;
    if (player) {
        anchor->GetTransform()->SetPosition(player->Position());
    }
    Target(anchor->GetTransform());
    SetPriority(_initialCamera, 0);
    SetPriority(_pricessCamera, 0);
    SetPriority(_mainCamera, 0);
    SetPriority(_flyCamera, 0);
    co_await WaitSeconds{kHoldTime};

    SetPriority(_initialCamera, 1);
    SetMainDamping(kSnapDamping);
    _signalBus->Fire(OnTeleport(false));
    co_await WaitSeconds{kInitialTime};

    _signalBus->Fire(OnTeleport(true));
    Target(player.Get());
    SetPriority(_mainCamera, 1);
    SetPriority(_initialCamera, 0);
    Destroy(anchor);
    co_await WaitSeconds{kSettleTime};

    SetMainDamping(kPlayDamping);
}

}  // namespace isles
