#pragma once

#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/MeshBuilder.h"

namespace isles {

// A placement for MeshBuilder::SetTransform: moved to position, turned by Euler angles in
// degrees, then scaled.
Mat4 At(Vec3 position, Vec3 eulerDegrees = Vec3::Zero(), Vec3 scale = Vec3::One());

// A closed slab: a convex outline in the local xy plane (listed in either direction), pushed out
// depth along z around z = 0. Front and back take color, the rim sideColor. Placed by the
// builder's transform like every other shape, so the outline can be turned to lie in any plane.
void AddPrism(MeshBuilder& builder, const std::vector<Vec2>& outline, float depth, Color color,
              Color sideColor);
inline void AddPrism(MeshBuilder& builder, const std::vector<Vec2>& outline, float depth, Color color) {
    AddPrism(builder, outline, depth, color, color);
}

// A cylinder, cone or frustum from one point to another (radius fromRadius at from), both given
// in frame. Leaves frame as the builder's transform.
void AddCylinderBetween(MeshBuilder& builder, Vec3 from, Vec3 to, float fromRadius, float toRadius,
                        int segments, Color color, const Mat4& frame = Mat4::Identity());

// color with its red, green and blue scaled by factor (below 1 darker, above 1 lighter).
Color Shade(Color color, float factor);

}  // namespace isles
