#pragma once

#include <array>

#include "engine/core/Math.h"

namespace isles {

// A 4x4 matrix in column-major order (m[column * 4 + row]), as OpenGL reads it.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 Translation(Vec3 offset);
    static Mat4 Scale(Vec3 scale);
    // OpenGL perspective projection (right-handed eye space looking down -z, depth in [-1, 1]).
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                             float farPlane);
    // View matrix of a camera at position with rotation in our world (+z forward): world to the
    // OpenGL eye space, where the camera looks down -z.
    static Mat4 View(Vec3 position, Quat rotation);

    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    Mat4 operator*(const Mat4& b) const;
    // Transforms a point (w = 1) and divides by w.
    Vec3 TransformPoint(Vec3 p) const;
    // Transforms a point and returns the homogeneous result.
    std::array<float, 4> TransformHomogeneous(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    Mat4 Inverse() const;
    Mat4 Transposed() const;
};

}  // namespace isles
