#include "engine/ui/UiPen.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/OverlayColor.h"

namespace isles {

namespace {

constexpr float kPi = 3.14159265358979f;
// Largest distance in pixels between a true curve and the straight pieces that stand for it.
constexpr float kCurveError = 0.3f;

// Pieces a full turn of a circle of this pixel radius needs.
int SegmentsForTurn(float pixelRadius) {
    if (pixelRadius <= kCurveError) {
        return 8;
    }
    float step = std::acos(1.0f - kCurveError / pixelRadius);
    return std::clamp(static_cast<int>(std::ceil(kPi / step)), 8, 128);
}

// Keeps the part of a convex polygon inside a half-plane (Sutherland-Hodgman).
void ClipPolygon(const HalfPlane& plane, const std::vector<Vec2>& in, std::vector<Vec2>& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        Vec2 a = in[i];
        Vec2 b = in[(i + 1) % in.size()];
        float da = Vec2::Dot(plane.normal, a) - plane.offset;
        float db = Vec2::Dot(plane.normal, b) - plane.offset;
        if (da >= 0.0f) {
            out.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            out.push_back(a + (b - a) * (da / (da - db)));
        }
    }
}

// Splits polylines into the runs that lie inside a half-plane.
std::vector<std::vector<Vec2>> ClipRuns(const HalfPlane& plane, const std::vector<std::vector<Vec2>>& runs) {
    std::vector<std::vector<Vec2>> kept;
    for (const std::vector<Vec2>& run : runs) {
        std::vector<Vec2> current;
        for (std::size_t i = 0; i < run.size(); ++i) {
            float d = Vec2::Dot(plane.normal, run[i]) - plane.offset;
            if (i > 0) {
                float dPrevious = Vec2::Dot(plane.normal, run[i - 1]) - plane.offset;
                if ((dPrevious >= 0.0f) != (d >= 0.0f)) {
                    current.push_back(run[i - 1] + (run[i] - run[i - 1]) * (dPrevious / (dPrevious - d)));
                    if (d < 0.0f) {
                        kept.push_back(std::move(current));
                        current.clear();
                    }
                }
            }
            if (d >= 0.0f) {
                current.push_back(run[i]);
            }
        }
        if (current.size() >= 2) {
            kept.push_back(std::move(current));
        }
    }
    return kept;
}

ImVec2 ToIm(Vec2 p) {
    return {p.x, p.y};
}

}  // namespace

UiPen::UiPen(ImDrawList& list, Affine2 toOverlay, Color tint)
    : _list(&list), _clipToOverlay(toOverlay), _tint(tint) {}

UiPen UiPen::Within(Rect box, float designSize) const {
    float scale = std::min(box.width, box.height) / designSize;
    Vec2 corner{box.x + (box.width - designSize * scale) * 0.5f,
                box.y + (box.height - designSize * scale) * 0.5f};
    UiPen pen = *this;
    pen._toClip = _toClip.After(Affine2{corner, {scale, 0.0f}, {0.0f, scale}});
    return pen;
}

UiPen UiPen::Rotated(float degrees, Vec2 pivot) const {
    UiPen pen = *this;
    pen._toClip = _toClip.After(Affine2::Rotation(degrees, pivot));
    return pen;
}

UiPen UiPen::Tinted(Color color) const {
    UiPen pen = *this;
    pen._tint = {_tint.r * color.r, _tint.g * color.g, _tint.b * color.b, _tint.a * color.a};
    return pen;
}

UiPen UiPen::ClippedBy(HalfPlane plane) const {
    UiPen pen = *this;
    // The planes move into this pen's space, which becomes the space they are given in.
    for (HalfPlane& existing : pen._clip) {
        existing = existing.Pulled(_toClip);
    }
    pen._clipToOverlay = ToOverlay();
    pen._toClip = Affine2{};
    pen._clip.push_back(plane);
    return pen;
}

unsigned UiPen::Packed(Color color) const {
    auto channel = [](float v) { return static_cast<unsigned>(Clamp01(v) * 255.0f + 0.5f); };
    unsigned alpha = channel(color.a * _tint.a);
    if (alpha == 0) {
        return 0;
    }
    return IM_COL32(channel(color.r * _tint.r), channel(color.g * _tint.g), channel(color.b * _tint.b),
                    alpha);
}

void UiPen::Fill(std::span<const Vec2> convex, Color color) const {
    unsigned packed = Packed(color);
    if ((packed & IM_COL32_A_MASK) == 0 || convex.size() < 3) {
        return;
    }
    std::vector<Vec2> points;
    points.reserve(convex.size() + _clip.size());
    for (Vec2 p : convex) {
        points.push_back(_toClip(p));
    }
    std::vector<Vec2> clipped;
    for (const HalfPlane& plane : _clip) {
        ClipPolygon(plane, points, clipped);
        points.swap(clipped);
    }
    if (points.size() < 3) {
        return;
    }
    std::vector<ImVec2> pixels;
    pixels.reserve(points.size());
    for (Vec2 p : points) {
        Vec2 a = _clipToOverlay(p);
        // Repeated points (arcs that meet, corners on a clip line) would give ImGui edges without
        // a direction, whose fringe sticks out as spikes.
        if (pixels.empty() || std::fabs(a.x - pixels.back().x) + std::fabs(a.y - pixels.back().y) > 1e-3f) {
            pixels.push_back(ToIm(a));
        }
    }
    while (pixels.size() > 1 &&
           std::fabs(pixels.front().x - pixels.back().x) + std::fabs(pixels.front().y - pixels.back().y) <=
               1e-3f) {
        pixels.pop_back();
    }
    if (pixels.size() < 3) {
        return;
    }
    float area = 0.0f;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        ImVec2 a = pixels[i], b = pixels[(i + 1) % pixels.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // ImGui puts the anti-aliased fringe outside only for clockwise polygons on its y-down screen.
    if (area < 0.0f) {
        std::reverse(pixels.begin(), pixels.end());
    }
    _list->AddConvexPolyFilled(pixels.data(), static_cast<int>(pixels.size()), packed);
}

void UiPen::FillRect(Rect rect, Color color) const {
    const Vec2 corners[] = {{rect.x, rect.y},
                            {rect.x + rect.width, rect.y},
                            {rect.x + rect.width, rect.y + rect.height},
                            {rect.x, rect.y + rect.height}};
    Fill(corners, color);
}

void UiPen::AppendArc(Vec2 centre, float radius, float a0, float a1, std::vector<Vec2>& out) const {
    int turn = SegmentsForTurn(radius * PixelsPerUnit());
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (2.0f * kPi) * turn)));
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
}

void UiPen::FillRoundedRect(Rect rect, float radius, Color color) const {
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (radius * PixelsPerUnit() < 0.5f) {
        FillRect(rect, color);
        return;
    }
    std::vector<Vec2> points;
    Vec2 min = rect.Min() + Vec2{radius, radius};
    Vec2 max = rect.Max() - Vec2{radius, radius};
    AppendArc({max.x, min.y}, radius, -0.5f * kPi, 0.0f, points);
    AppendArc({max.x, max.y}, radius, 0.0f, 0.5f * kPi, points);
    AppendArc({min.x, max.y}, radius, 0.5f * kPi, kPi, points);
    AppendArc({min.x, min.y}, radius, kPi, 1.5f * kPi, points);
    Fill(points, color);
}

void UiPen::FillEllipse(Vec2 centre, Vec2 radii, Color color, float degrees) const {
    int segments = SegmentsForTurn(std::max(radii.x, radii.y) * PixelsPerUnit());
    Affine2 turn = Affine2::Rotation(degrees, centre);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(turn(centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y}));
    }
    Fill(points, color);
}

void UiPen::FillCapsule(Vec2 a, Vec2 b, float radius, Color color) const {
    Vec2 along = b - a;
    if (along.Length() < 1e-5f) {
        FillCircle(a, radius, color);
        return;
    }
    float angle = std::atan2(along.y, along.x);
    std::vector<Vec2> points;
    AppendArc(b, radius, angle - 0.5f * kPi, angle + 0.5f * kPi, points);
    AppendArc(a, radius, angle + 0.5f * kPi, angle + 1.5f * kPi, points);
    Fill(points, color);
}

void UiPen::FillRoundedPolygon(std::span<const Vec2> convex, float radius, Color color) const {
    std::size_t n = convex.size();
    if (n < 3) {
        return;
    }
    float area = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = convex[i], b = convex[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    float side = area >= 0.0f ? 1.0f : -1.0f;
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 previous = convex[(i + n - 1) % n], corner = convex[i], next = convex[(i + 1) % n];
        Vec2 e1 = (corner - previous).Normalized();
        Vec2 e2 = (next - corner).Normalized();
        // Normals towards the inside of each edge.
        Vec2 n1 = Vec2{-e1.y, e1.x} * side;
        Vec2 n2 = Vec2{-e2.y, e2.x} * side;
        // The centre lies radius away from both edges.
        Vec2 centre = corner + (n1 + n2) * (radius / (1.0f + Vec2::Dot(n1, n2)));
        float a0 = std::atan2(-n1.y, -n1.x);
        float a1 = std::atan2(-n2.y, -n2.x);
        float sweep = a1 - a0;
        while (sweep > kPi) {
            sweep -= 2.0f * kPi;
        }
        while (sweep < -kPi) {
            sweep += 2.0f * kPi;
        }
        AppendArc(centre, radius, a0, a0 + sweep, points);
    }
    Fill(points, color);
}

void UiPen::Stroke(std::span<const Vec2> points, bool closed, float width, Color color) const {
    unsigned packed = Packed(color);
    if ((packed & IM_COL32_A_MASK) == 0 || points.size() < 2) {
        return;
    }
    std::vector<std::vector<Vec2>> runs(1);
    for (Vec2 p : points) {
        runs[0].push_back(_toClip(p));
    }
    bool stillClosed = closed;
    if (!_clip.empty() && closed) {
        runs[0].push_back(runs[0].front());
        stillClosed = false;
    }
    for (const HalfPlane& plane : _clip) {
        runs = ClipRuns(plane, runs);
    }
    float thickness = width * PixelsPerUnit();
    for (const std::vector<Vec2>& run : runs) {
        std::vector<ImVec2> pixels;
        pixels.reserve(run.size());
        for (Vec2 p : run) {
            pixels.push_back(ToIm(_clipToOverlay(p)));
        }
        _list->AddPolyline(pixels.data(), static_cast<int>(pixels.size()), packed,
                           stillClosed ? ImDrawFlags_Closed : ImDrawFlags_None, thickness);
    }
}

void UiPen::StrokeCircle(Vec2 centre, float radius, float width, Color color) const {
    std::vector<Vec2> points;
    AppendArc(centre, radius, 0.0f, 2.0f * kPi, points);
    points.pop_back();
    Stroke(points, true, width, color);
}

}  // namespace isles
