#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace isles {

void CatmullRomPath::Build(std::span<const Vec3> points, int resolution) {
    _points.assign(points.begin(), points.end());
    _resolution = std::max(resolution, 1);
    _lengths.clear();
    if (_points.size() < 2) {
        return;
    }
    int samples = static_cast<int>(_points.size() - 1) * _resolution;
    _lengths.reserve(static_cast<std::size_t>(samples) + 1);
    _lengths.push_back(0.0f);
    Vec3 previous = _points.front();
    for (int k = 1; k <= samples; ++k) {
        Vec3 point = Evaluate(static_cast<float>(k) / static_cast<float>(_resolution));
        _lengths.push_back(_lengths.back() + Vec3::Distance(previous, point));
        previous = point;
    }
}

Vec3 CatmullRomPath::Evaluate(float parameter) const {
    int last = static_cast<int>(_points.size()) - 1;
    int segment = std::clamp(static_cast<int>(std::floor(parameter)), 0, last - 1);
    float u = parameter - static_cast<float>(segment);
    Vec3 p1 = _points[static_cast<std::size_t>(segment)];
    Vec3 p2 = _points[static_cast<std::size_t>(segment + 1)];
    // Beyond the ends the missing neighbours are mirrored, so the curve leaves the first point
    // and enters the last one heading along their segment.
    Vec3 p0 = segment > 0 ? _points[static_cast<std::size_t>(segment - 1)] : p1 * 2.0f - p2;
    Vec3 p3 = segment + 2 <= last ? _points[static_cast<std::size_t>(segment + 2)] : p2 * 2.0f - p1;
    float u2 = u * u;
    float u3 = u2 * u;
    return ((p1 * 2.0f) + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vec3 CatmullRomPath::PointAt(float fraction) const {
    if (_points.empty()) {
        return Vec3::Zero();
    }
    float length = Length();
    if (length <= 0.0f) {
        return _points.front();
    }
    float target = fraction * length;
    // The sample interval that holds the target distance; overshoots use the end intervals.
    auto upper = std::upper_bound(_lengths.begin() + 1, _lengths.end() - 1, target);
    std::size_t k = static_cast<std::size_t>(upper - _lengths.begin()) - 1;
    float span = _lengths[k + 1] - _lengths[k];
    float local = span > 0.0f ? (target - _lengths[k]) / span : 0.0f;
    return Evaluate((static_cast<float>(k) + local) / static_cast<float>(_resolution));
}

}  // namespace isles
