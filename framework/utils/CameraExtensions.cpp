#include "framework/utils/CameraExtensions.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace isles {

Bounds CameraExtensions::OrthographicBounds(const Camera& camera) {
    float aspect = static_cast<float>(camera.PixelWidth()) / static_cast<float>(camera.PixelHeight());
    float height = camera.OrthographicSize() * 2.0f;
    return Bounds(camera.GetTransform()->Position(), Vec3(height * aspect, height, 0.0f));
}

}  // namespace isles
