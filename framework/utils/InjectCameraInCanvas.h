#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

class Canvas;
class CameraHolder;

// Gives the canvas on its object the scene's rendering camera, through which a world-space canvas
// is seen and takes pointer hits.
class InjectCameraInCanvas final : public InjectedMono {
public:
    static void Describe(ClassInfo<InjectCameraInCanvas>& c);

    void OnSyncStart() override;

private:
    CameraHolder* _cameraHandler = nullptr;
    Canvas* _canvas = nullptr;
};

}  // namespace isles
