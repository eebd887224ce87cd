#include "framework/utils/InjectCameraInCanvas.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/utils/CameraHolder.h"

namespace isles {

void InjectCameraInCanvas::Describe(ClassInfo<InjectCameraInCanvas>& c) {
    c.Base<InjectedMono>();
    c.In("_cameraHandler", &InjectCameraInCanvas::_cameraHandler);
    c.Get("_canvas", &InjectCameraInCanvas::_canvas);
}

void InjectCameraInCanvas::OnSyncStart() {
    if (_canvas && _cameraHandler) {
        _canvas->SetWorldCamera(_cameraHandler->Camera);
    }
}

}  // namespace isles
