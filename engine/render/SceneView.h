#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Matrix.h"
#include "engine/core/Rect.h"

namespace isles {

// How the 3D scene is seen by the camera the overlay draws over: what world-space canvases and
// gizmos are projected with.
struct SceneView {
    // Projection times view of the camera.
    Mat4 viewProjection;
    // Where the 3D image lies in the overlay, in pixels with (0, 0) at the bottom-left, as the
    // OpenGL viewport is given.
    Rect viewport;

    // A camera's view and projection over a viewport.
    static SceneView Of(const Mat4& view, const Mat4& projection, Rect viewport) {
        return {projection * view, viewport};
    }

    // A world point in front of the camera: its pixel (bottom-left origin) and its distance along
    // the view (clip w); nothing for a point at or behind the camera's plane.
    struct Projected {
        Vec2 pixel;
        float depth = 0.0f;
    };
    std::optional<Projected> Project(Vec3 world) const;
};

}  // namespace isles
