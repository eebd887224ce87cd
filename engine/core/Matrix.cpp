#include "engine/core/Matrix.h"

#include <cmath>

#include "engine/core/Transcendental.h"

namespace isles {

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Quat q = rotation.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r(0, 0) = (1 - 2 * (yy + zz)) * scale.x;
    r(1, 0) = (2 * (xy + wz)) * scale.x;
    r(2, 0) = (2 * (xz - wy)) * scale.x;
    r(0, 1) = (2 * (xy - wz)) * scale.y;
    r(1, 1) = (1 - 2 * (xx + zz)) * scale.y;
    r(2, 1) = (2 * (yz + wx)) * scale.y;
    r(0, 2) = (2 * (xz + wy)) * scale.z;
    r(1, 2) = (2 * (yz - wx)) * scale.z;
    r(2, 2) = (1 - 2 * (xx + yy)) * scale.z;
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Mat4 Mat4::Translation(Vec3 offset) {
    return TRS(offset, Quat::Identity(), Vec3::One());
}

Mat4 Mat4::Scale(Vec3 scale) {
    return TRS(Vec3::Zero(), Quat::Identity(), scale);
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / Tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 p;
    p.m.fill(0.0f);
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    p(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    p(3, 2) = -1.0f;
    return p;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 o;
    o(0, 0) = 2.0f / (right - left);
    o(1, 1) = 2.0f / (top - bottom);
    o(2, 2) = -2.0f / (farPlane - nearPlane);
    o(0, 3) = -(right + left) / (right - left);
    o(1, 3) = -(top + bottom) / (top - bottom);
    o(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return o;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
    // Our +z forward becomes OpenGL's -z forward: flip z after the inverse camera placement.
    Mat4 inverseCamera = TRS(Vec3::Zero(), rotation.Inverse(), Vec3::One()) * Translation(-position);
    return Scale({1, 1, -1}) * inverseCamera;
}

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += (*this)(row, k) * b(k, column);
            }
            r(row, column) = sum;
        }
    }
    return r;
}

std::array<float, 4> Mat4::TransformHomogeneous(Vec3 p) const {
    const Mat4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3),
            a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3)};
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    auto h = TransformHomogeneous(p);
    float w = h[3] == 0.0f ? 1.0f : h[3];
    return {h[0] / w, h[1] / w, h[2] / w};
}

Vec3 Mat4::TransformDirection(Vec3 d) const {
    const Mat4& a = *this;
    return {a(0, 0) * d.x + a(0, 1) * d.y + a(0, 2) * d.z, a(1, 0) * d.x + a(1, 1) * d.y + a(1, 2) * d.z,
            a(2, 0) * d.x + a(2, 1) * d.y + a(2, 2) * d.z};
}

Mat4 Mat4::Transposed() const {
    Mat4 t;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            t(row, column) = (*this)(column, row);
        }
    }
    return t;
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion; a singular matrix gives the identity.
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (std::abs(det) < 1e-20f) {
        return Identity();
    }
    Mat4 r;
    for (std::size_t i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}

}  // namespace isles
