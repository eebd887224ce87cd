#include "framework/utils/VectorExtensionMethods.h"

#include <limits>

#include "engine/core/Transform.h"

namespace isles::VectorExtensionMethods {

Vec3 GetClosest(Vec3 position, const std::vector<Vec3>& otherPositions) {
    Vec3 best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Vec3 p : otherPositions) {
        float d = (position - p).SqrLength();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

Vec3 GetMidPoint(Vec3 first, Vec3 second) {
    return (first + second) * 0.5f;
}

Vec3 down(const Transform& t) {
    return -t.Up();
}

Vec3 left(const Transform& t) {
    return -t.Right();
}

Vec3 backward(const Transform& t) {
    return -t.Forward();
}

float GetDistanceTo(Vec3 first, Vec3 second) {
    return Vec3::Distance(first, second);
}

Vec2 ToVector2(Vec3 v) {
    return {v.x, v.y};
}

Vec3 ToVector3(Vec2 v, float z) {
    return {v.x, v.y, z};
}

Vec3 SetX(Vec3 v, float value) {
    return {value, v.y, v.z};
}
Vec3 SetY(Vec3 v, float value) {
    return {v.x, value, v.z};
}
Vec3 SetZ(Vec3 v, float value) {
    return {v.x, v.y, value};
}
Vec2 SetX(Vec2 v, float value) {
    return {value, v.y};
}
Vec2 SetY(Vec2 v, float value) {
    return {v.x, value};
}
Vec3 SetZ(Vec2 v, float z) {
    return {v.x, v.y, z};
}

Vec3 AddX(Vec3 v, float value) {
    return {v.x + value, v.y, v.z};
}
Vec3 AddY(Vec3 v, float value) {
    return {v.x, v.y + value, v.z};
}
Vec3 AddZ(Vec3 v, float value) {
    return {v.x, v.y, v.z + value};
}
Vec2 AddX(Vec2 v, float value) {
    return {v.x + value, v.y};
}
Vec2 AddY(Vec2 v, float value) {
    return {v.x, v.y + value};
}

}  // namespace isles::VectorExtensionMethods
