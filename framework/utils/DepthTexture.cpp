#include "framework/utils/DepthTexture.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"

namespace isles {

void DepthTexture::Start() {
    cam = GetComponent<Camera>();
    if (cam) {
        cam->SetRendersDepthTexture(true);
    }
}

}  // namespace isles
