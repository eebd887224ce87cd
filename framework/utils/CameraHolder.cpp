#include "framework/utils/CameraHolder.h"

#include "engine/camera/Camera.h"

namespace isles {

void CameraHolder::Describe(ClassInfo<CameraHolder>& c) {
    c.Base<SingleMono>();
    c.Get("Camera", &CameraHolder::Camera);
}

}  // namespace isles
