#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

// A Catmull-Rom curve through a list of points, measured so that it can be travelled at
// constant speed: each segment between two points is sampled `resolution` times and a position
// is looked up by the fraction of the curve's length. The curve passes through every point.
class CatmullRomPath {
public:
    // Samples per segment when none is given.
    static constexpr int kDefaultResolution = 10;

    // Rebuilds the curve through points (kept storage is reused). Fewer than two points make a
    // curve that stays on the one point there is (or at the origin).
    void Build(std::span<const Vec3> points, int resolution = kDefaultResolution);

    // The point at a fraction of the curve's length: 0 the first point, 1 the last. Fractions
    // outside [0, 1] (an overshooting ease) extend the end segments' curves.
    Vec3 PointAt(float fraction) const;
    // Length of the sampled curve.
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    const std::vector<Vec3>& Points() const { return _points; }

private:
    // The curve at a parameter counted in segments: segment i runs from i to i + 1.
    Vec3 Evaluate(float parameter) const;

    std::vector<Vec3> _points;
    // Length of the curve from its start to each sample; sample k is at parameter k / _resolution.
    std::vector<float> _lengths;
    int _resolution = kDefaultResolution;
};

}  // namespace isles
