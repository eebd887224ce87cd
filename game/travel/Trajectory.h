#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/editor/Gizmos.h"

namespace isles {

class Transform;

// The level designer's preview of a cannon's arc: a cubic Bézier curve from the cannon to the
// island it aims at, lifted in the middle, drawn while the cannon is selected in the inspector.
// The character's real flights follow the cannon's and the movement handler's own paths.
class Trajectory final : public Component, public GizmoDrawer {
public:
    static void Describe(ClassInfo<Trajectory>& c);

    // Samples per unit of the density factor; the curve takes this many per segment at density 1.
    static constexpr float kSamplesPerSpeed = 100.0f;
    // The range of the density factor. Outside it the curve would have no samples or so many
    // that drawing it each frame stalls the inspector; a value outside is held to it.
    static constexpr float kMinSpeed = 1.0f;
    static constexpr float kMaxSpeed = 100.0f;

    // Reports a density factor outside its range.
    void Start() override;

    Vec3 GetMiddle() const { return _middle; }
    float GetDefinition() const { return _definition; }
    Transform* GetTarget() const { return target; }
    void SetTarget(Transform* newTarget) { target = newTarget; }

    // The sampled arc between two points, or none while there is no target. Keeps the curve's
    // first inner control point and its samples per segment.
    std::optional<std::vector<Vec3>> GetPath(Vec3 initialPos, Vec3 targetPos);

    // Samples consecutive cubic segments (points 0-3, 3-6, ...) every 1 / definition of their
    // parameter, then appends the last point. The parameter is stepped in single precision, so a
    // segment yields definition + 1 samples or one fewer, as the rounding falls.
    static std::vector<Vec3> Bezier(std::span<const Vec3> points, float definition);

    // The arc from the cannon to its target, while selected.
    void DrawGizmos(GizmoList& gizmos, bool selected) const override;

    // Editor values, read by tests and tools.
    float Speed() const { return _speed; }
    float Height() const { return _height; }
    float BezierFactor() const { return _bezier; }
    float MaxRange() const { return _maxRange; }

private:
    // The curve's control points and samples, without storing anything.
    struct Curve {
        std::vector<Vec3> points;
        Vec3 middle;
        float definition = 0.0f;
    };
    Curve Build(Vec3 initialPos, Vec3 targetPos) const;
    // The density factor held to its range.
    float Density() const;

    Transform* target = nullptr;
    float _speed = 1.0f;
    float _height = 0.5f;
    float _bezier = 0.5f;
    float _maxRange = 100.0f;
    Vec3 _middle;
    float _definition = 100.0f;
};

}  // namespace isles
