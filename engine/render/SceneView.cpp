#include "engine/render/SceneView.h"

namespace isles {

namespace {
// Closer than this to the camera's plane a point cannot be projected meaningfully.
constexpr float kMinDepth = 1e-4f;
}  // namespace

std::optional<SceneView::Projected> SceneView::Project(Vec3 world) const {
    std::array<float, 4> clip = viewProjection.TransformHomogeneous(world);
    if (!(clip[3] > kMinDepth)) {
        return std::nullopt;
    }
    float x = clip[0] / clip[3];
    float y = clip[1] / clip[3];
    return Projected{
        {viewport.x + (x * 0.5f + 0.5f) * viewport.width, viewport.y + (y * 0.5f + 0.5f) * viewport.height},
        clip[3]};
}

}  // namespace isles
