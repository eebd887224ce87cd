#pragma once

#include "engine/core/Component.h"

namespace isles {

class Camera;

// Makes the camera on its object keep a depth texture of what it sees, for shaders to read.
class DepthTexture final : public Component {
public:
    static void Describe(ClassInfo<DepthTexture>& c) { c.Base<Component>(); }

    void Start() override;

    isles::Camera* cam = nullptr;
};

}  // namespace isles
