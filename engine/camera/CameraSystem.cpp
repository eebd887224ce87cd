#include "engine/camera/CameraSystem.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace isles {

void CameraSystem::LateFrameStep(World& world) {
    float deltaSeconds = world.GetTime().deltaTime;
    _virtualCameras.ForEach([&](VirtualCamera& camera) {
        if (camera.IsActiveAndEnabled()) {
            camera.UpdateState(deltaSeconds);
        }
    });
    _brains.ForEach([&](CameraBrain& brain) {
        if (brain.IsActiveAndEnabled()) {
            brain.UpdateBrain(_virtualCameras.Items(), deltaSeconds);
        }
    });
}

}  // namespace isles
