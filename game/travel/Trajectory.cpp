#include "game/travel/Trajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace isles {

namespace {
// The arc's colour in the inspector.
const Color kArcColor(1.0f, 0.85f, 0.2f);

// The point at t of one cubic segment, by repeated linear interpolation.
Vec3 CubicPoint(Vec3 q0, Vec3 q1, Vec3 q2, Vec3 q3, float t) {
    Vec3 a = Vec3::Lerp(q0, q1, t);
    Vec3 b = Vec3::Lerp(q1, q2, t);
    Vec3 c = Vec3::Lerp(q2, q3, t);
    Vec3 d = Vec3::Lerp(a, b, t);
    Vec3 e = Vec3::Lerp(b, c, t);
    return Vec3::Lerp(d, e, t);
}
}  // namespace

void Trajectory::Describe(ClassInfo<Trajectory>& c) {
    c.Base<Component>();
    c.Field("target", &Trajectory::target);
    c.Field("_speed", &Trajectory::_speed);
    c.Field("_height", &Trajectory::_height);
    c.Field("_bezier", &Trajectory::_bezier);
    c.Field("_maxRange", &Trajectory::_maxRange);
}

void Trajectory::Start() {
    if (Density() != _speed) {
        Log::Error("Trajectory on '{}': _speed {} is outside {}..{}; {} is used", GetGameObject()->Name(),
                   _speed, kMinSpeed, kMaxSpeed, Density());
    }
}

float Trajectory::Density() const {
    // Written so that a value that is not a number takes the low end.
    return _speed >= kMinSpeed ? std::min(_speed, kMaxSpeed) : kMinSpeed;
}

Trajectory::Curve Trajectory::Build(Vec3 initialPos, Vec3 targetPos) const {
    Vec3 centre = initialPos + (targetPos - initialPos) * 0.5f;
    // The lift grows as the midpoint nears the world's origin, not as the ends come together.
    float lift = std::abs((_maxRange - centre.Length()) * _height);
    Vec3 lifted = centre + Vec3{0.0f, lift, 0.0f};
    float b = std::clamp(_bezier, 0.0f, 1.0f);
    Vec3 p1 = initialPos + (lifted - initialPos) * b;
    Vec3 p2 = targetPos + (lifted - targetPos) * b;
    // Halves round to the even neighbour (the default rounding mode).
    const float speed = Density();
    float definition = std::nearbyint(speed * kSamplesPerSpeed);
    const Vec3 controls[] = {initialPos, p1, p2, targetPos};
    return {Bezier(controls, definition * speed), p1, definition};
}

std::optional<std::vector<Vec3>> Trajectory::GetPath(Vec3 initialPos, Vec3 targetPos) {
    if (!target) {
        return std::nullopt;
    }
    Curve curve = Build(initialPos, targetPos);
    _definition = curve.definition;
    _middle = curve.middle;
    return std::move(curve.points);
}

std::vector<Vec3> Trajectory::Bezier(std::span<const Vec3> points, float definition) {
    std::vector<Vec3> samples;
    if (points.empty()) {
        return samples;
    }
    const float step = 1.0f / definition;
    for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
        float t = 0.0f;
        while (true) {
            samples.push_back(CubicPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t));
            float next = t + step;
            // A step that does not move t forward (a density of 0, negative, or too fine for single
            // precision) ends the segment instead of sampling for ever.
            if (!(next > t) || !(next <= 1.0f)) {
                break;
            }
            t = next;
        }
    }
    samples.push_back(points.back());
    return samples;
}

void Trajectory::DrawGizmos(GizmoList& gizmos, bool selected) const {
    if (!selected || !target) {
        return;
    }
    std::vector<Vec3> points = Build(GetTransform()->Position(), target->Position()).points;
    for (std::size_t i = 1; i < points.size(); ++i) {
        gizmos.Line(points[i - 1], points[i], kArcColor);
    }
}

}  // namespace isles
