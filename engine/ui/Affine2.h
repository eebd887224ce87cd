#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace isles {

// A 2D affine map: a point p goes to origin + x * p.x + y * p.y. It carries an interface element's
// own space (canvas units) to overlay pixels, with any scale, turn or mirror.
struct Affine2 {
    Vec2 origin;
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};

    static Affine2 Translation(Vec2 offset) { return {offset, {1.0f, 0.0f}, {0.0f, 1.0f}}; }
    static Affine2 Scaling(float scale) { return {{}, {scale, 0.0f}, {0.0f, scale}}; }
    // A turn by degrees about pivot; positive turns +x towards +y.
    static Affine2 Rotation(float degrees, Vec2 pivot = {});

    Vec2 operator()(Vec2 p) const { return origin + x * p.x + y * p.y; }
    // A direction or offset, without the translation.
    Vec2 Linear(Vec2 v) const { return x * v.x + y * v.y; }
    // This map applied after inner.
    Affine2 After(const Affine2& inner) const {
        return {(*this)(inner.origin), Linear(inner.x), Linear(inner.y)};
    }
    float Determinant() const { return x.x * y.y - x.y * y.x; }
    // How long a unit step becomes at most, over both axes.
    float MaxScale() const { return std::fmax(x.Length(), y.Length()); }
    // True when the map only moves, keeping size, turn and handedness.
    bool IsTranslation(float tolerance = 1e-4f) const {
        return std::fabs(x.x - 1.0f) < tolerance && std::fabs(x.y) < tolerance &&
               std::fabs(y.x) < tolerance && std::fabs(y.y - 1.0f) < tolerance;
    }
};

inline Affine2 Affine2::Rotation(float degrees, Vec2 pivot) {
    float c = std::cos(degrees * kDeg2Rad);
    float s = std::sin(degrees * kDeg2Rad);
    Affine2 turn{{}, {c, s}, {-s, c}};
    turn.origin = pivot - turn.Linear(pivot);
    return turn;
}

}  // namespace isles
