#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace isles {

class Transform;

// Helpers on points and directions: nearest point, midpoint, negated axes and single-component copies.
namespace VectorExtensionMethods {

// The element of otherPositions nearest to position; the first of equally near ones; (0, 0, 0)
// for an empty list.
Vec3 GetClosest(Vec3 position, const std::vector<Vec3>& otherPositions);
// (first + second) * 0.5.
Vec3 GetMidPoint(Vec3 first, Vec3 second);
// The negated up, right and forward axes of t in world space.
Vec3 down(const Transform& t);
Vec3 left(const Transform& t);
Vec3 backward(const Transform& t);
// Distance between two points.
float GetDistanceTo(Vec3 first, Vec3 second);
// (v.x, v.y).
Vec2 ToVector2(Vec3 v);
// (v.x, v.y, z).
Vec3 ToVector3(Vec2 v, float z);

// Copies with one component replaced.
Vec3 SetX(Vec3 v, float value);
Vec3 SetY(Vec3 v, float value);
Vec3 SetZ(Vec3 v, float value);
Vec2 SetX(Vec2 v, float value);
Vec2 SetY(Vec2 v, float value);
// (v.x, v.y, z).
Vec3 SetZ(Vec2 v, float z);

// Copies with value added to one component.
Vec3 AddX(Vec3 v, float value);
Vec3 AddY(Vec3 v, float value);
Vec3 AddZ(Vec3 v, float value);
Vec2 AddX(Vec2 v, float value);
Vec2 AddY(Vec2 v, float value);

}  // namespace VectorExtensionMethods

}  // namespace isles
