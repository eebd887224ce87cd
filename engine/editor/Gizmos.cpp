#include "engine/editor/Gizmos.h"

#include <array>
#include <cmath>

#include "engine/ui/OverlayColor.h"

namespace isles {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kCircleSegments = 32;
// Lines are cut this close in front of the camera's plane.
constexpr float kNearW = 1e-3f;

using Clip = std::array<float, 4>;

Clip Mix(const Clip& a, const Clip& b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t,
            a[3] + (b[3] - a[3]) * t};
}

}  // namespace

void GizmoList::Line(Vec3 a, Vec3 b, Color color) {
    _lines.push_back({a, b, color});
}

void GizmoList::Sphere(Vec3 centre, float radius, Color color) {
    const Vec3 axes[3][2] = {
        {Vec3::Right(), Vec3::Up()}, {Vec3::Up(), Vec3::Forward()}, {Vec3::Forward(), Vec3::Right()}};
    for (const auto& [u, v] : axes) {
        Vec3 previous = centre + u * radius;
        for (int i = 1; i <= kCircleSegments; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
            Vec3 next = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
            Line(previous, next, color);
            previous = next;
        }
    }
}

void GizmoList::Box(Vec3 centre, Vec3 size, Quat rotation, Color color) {
    Vec3 half = size * 0.5f;
    auto corner = [&](int i) {
        Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        return centre + rotation * local;
    };
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            if (!(i & bit)) {
                Line(corner(i), corner(i | bit), color);
            }
        }
    }
}

void GizmoList::Draw(ImDrawList& list, const SceneView& view, float overlayHeight, float thickness) const {
    auto toPixel = [&](const Clip& c) {
        float x = c[0] / c[3], y = c[1] / c[3];
        return ImVec2(view.viewport.x + (x * 0.5f + 0.5f) * view.viewport.width,
                      overlayHeight - (view.viewport.y + (y * 0.5f + 0.5f) * view.viewport.height));
    };
    for (const GizmoLine& line : _lines) {
        Clip a = view.viewProjection.TransformHomogeneous(line.a);
        Clip b = view.viewProjection.TransformHomogeneous(line.b);
        if (a[3] < kNearW && b[3] < kNearW) {
            continue;
        }
        // Cut in clip space, where the cut stays straight, before dividing by w.
        if (a[3] < kNearW) {
            a = Mix(a, b, (kNearW - a[3]) / (b[3] - a[3]));
        } else if (b[3] < kNearW) {
            b = Mix(b, a, (kNearW - b[3]) / (a[3] - b[3]));
        }
        list.AddLine(toPixel(a), toPixel(b), OverlayColor(line.color), thickness);
    }
}

}  // namespace isles
