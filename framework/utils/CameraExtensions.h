#pragma once

#include "engine/core/Bounds.h"

namespace isles {

class Camera;

// Queries on cameras.
class CameraExtensions final {
public:
    CameraExtensions() = delete;

    // The box an orthographic camera shows: centred on the camera, (2 × size × aspect, 2 × size, 0)
    // with the aspect of the camera's screen in pixels.
    static Bounds OrthographicBounds(const Camera& camera);
};

}  // namespace isles
