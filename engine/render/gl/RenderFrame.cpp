#include "engine/render/gl/RenderFrame.h"

namespace isles {

Mat4 RenderFrame::LightViewProjection() const {
    Vec3 direction = sunDirection.Normalized();
    float radius = shadowRadius;
    Vec3 eye = shadowCenter - direction * (radius * 2.0f);
    Mat4 lightView = Mat4::View(eye, Quat::LookRotation(direction));
    return Mat4::Orthographic(-radius, radius, -radius, radius, 0.1f, radius * 4.0f) * lightView;
}

}  // namespace isles
