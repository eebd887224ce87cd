#pragma once

#include "engine/core/ComponentList.h"
#include "engine/core/World.h"

namespace isles {

class Camera;
class CameraBrain;
class VirtualCamera;

// Keeps the enabled cameras, virtual cameras and brains. After LateUpdate each frame it moves the
// virtual cameras after their targets, then lets each brain drive its render camera.
class CameraSystem final : public WorldSystem {
public:
    void LateFrameStep(World& world) override;

    ComponentList<Camera>& Cameras() { return _cameras; }
    ComponentList<VirtualCamera>& VirtualCameras() { return _virtualCameras; }
    ComponentList<CameraBrain>& Brains() { return _brains; }

private:
    ComponentList<Camera> _cameras;
    ComponentList<VirtualCamera> _virtualCameras;
    ComponentList<CameraBrain> _brains;
};

}  // namespace isles
