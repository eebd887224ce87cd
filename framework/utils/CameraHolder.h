#pragma once

#include "framework/di/SingleMono.h"

namespace isles {

class Camera;

// Offers the scene's rendering camera as a service: components that need the camera take this
// holder through an In field instead of looking the camera up.
class CameraHolder final : public SingleMono {
public:
    static void Describe(ClassInfo<CameraHolder>& c);

    // The rendering camera on the holder's own object.
    isles::Camera* Camera = nullptr;
};

}  // namespace isles
