#include "game/presentation/models/ModelShapes.h"

#include <algorithm>

namespace isles {

Mat4 At(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    return Mat4::TRS(position, Quat::Euler(eulerDegrees), scale);
}

void AddPrism(MeshBuilder& builder, const std::vector<Vec2>& outline, float depth, Color color,
              Color sideColor) {
    if (outline.size() < 3) {
        return;
    }
    // Counter-clockwise seen from +z, so that every face below is wound outwards.
    std::vector<Vec2> points = outline;
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i];
        Vec2 b = points[(i + 1) % points.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (twiceArea < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    float front = depth * 0.5f;
    float back = -front;
    auto at = [](Vec2 p, float z) { return Vec3{p.x, p.y, z}; };
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        builder.AddTriangle(at(points[0], front), at(points[i], front), at(points[i + 1], front), color);
        builder.AddTriangle(at(points[0], back), at(points[i + 1], back), at(points[i], back), color);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i];
        Vec2 b = points[(i + 1) % points.size()];
        builder.AddQuad(at(a, back), at(b, back), at(b, front), at(a, front), sideColor);
    }
}

void AddCylinderBetween(MeshBuilder& builder, Vec3 from, Vec3 to, float fromRadius, float toRadius,
                        int segments, Color color, const Mat4& frame) {
    Vec3 axis = to - from;
    builder.SetTransform(frame * Mat4::TRS(from, Quat::FromToRotation(Vec3::Up(), axis), Vec3::One()));
    builder.AddCylinder(Vec3::Zero(), fromRadius, toRadius, axis.Length(), segments, color);
    builder.SetTransform(frame);
}

Color Shade(Color color, float factor) {
    return {std::min(color.r * factor, 1.0f), std::min(color.g * factor, 1.0f),
            std::min(color.b * factor, 1.0f), color.a};
}

}  // namespace isles
