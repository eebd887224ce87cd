#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Affine2.h"

struct ImDrawList;

namespace isles {

// The side of a line that is kept: points p with Dot(normal, p) >= offset.
struct HalfPlane {
    Vec2 normal;
    float offset = 0.0f;

    bool Inside(Vec2 p) const { return Vec2::Dot(normal, p) >= offset; }
    // The same plane for the points a map carries into this plane's space.
    HalfPlane Pulled(const Affine2& map) const {
        return {{Vec2::Dot(normal, map.x), Vec2::Dot(normal, map.y)}, offset - Vec2::Dot(normal, map.origin)};
    }
};

// Draws anti-aliased shapes into an ImGui draw list in a space of its own: an element's rectangle
// in canvas units, or an icon's design box. Points go through the pen's map to overlay pixels, so
// one drawing serves any size, turn and projection. Colours are multiplied by the pen's tint, and
// parts outside its clip planes (a filled image's unfilled part) are cut away.
//
// Every shape is filled as convex polygons, or stroked as one thick line, so that no seams show
// inside a shape. Pictures made of several shapes paint them over each other.
class UiPen {
public:
    UiPen(ImDrawList& list, Affine2 toOverlay, Color tint = Color::White());

    // A pen whose space is a square of designSize units (y down) fitted into box of this space.
    UiPen Within(Rect box, float designSize) const;
    // A pen whose space is this one turned by degrees about pivot.
    UiPen Rotated(float degrees, Vec2 pivot) const;
    // A pen with its tint multiplied by color.
    UiPen Tinted(Color color) const;
    // A pen that also cuts away what lies outside the plane, given in this pen's space.
    UiPen ClippedBy(HalfPlane plane) const;

    // Overlay pixels that one unit of this space spans at most.
    float PixelsPerUnit() const { return ToOverlay().MaxScale(); }
    // The overlay pixel a point of this space lands on.
    Vec2 ToOverlay(Vec2 p) const { return ToOverlay()(p); }
    ImDrawList& DrawList() const { return *_list; }
    Color Tint() const { return _tint; }

    // A convex polygon, in either winding.
    void Fill(std::span<const Vec2> convex, Color color) const;
    void FillRect(Rect rect, Color color) const;
    void FillRoundedRect(Rect rect, float radius, Color color) const;
    // An ellipse, optionally turned by degrees.
    void FillEllipse(Vec2 centre, Vec2 radii, Color color, float degrees = 0.0f) const;
    void FillCircle(Vec2 centre, float radius, Color color) const {
        FillEllipse(centre, {radius, radius}, color);
    }
    // A bar with round ends from a to b.
    void FillCapsule(Vec2 a, Vec2 b, float radius, Color color) const;
    // A convex polygon with its corners rounded by radius.
    void FillRoundedPolygon(std::span<const Vec2> convex, float radius, Color color) const;
    // A line of the given width (in this space's units) through the points.
    void Stroke(std::span<const Vec2> points, bool closed, float width, Color color) const;
    void StrokeCircle(Vec2 centre, float radius, float width, Color color) const;

    // Points of an arc around centre from angle a0 to a1 (radians, +x towards +y), spaced for
    // the pixel size the pen gives the radius; appended to out.
    void AppendArc(Vec2 centre, float radius, float a0, float a1, std::vector<Vec2>& out) const;

private:
    // Overlay pixels from this pen's space.
    Affine2 ToOverlay() const { return _clipToOverlay.After(_toClip); }
    // Colour after the tint, as ImGui packs it.
    unsigned Packed(Color color) const;

    ImDrawList* _list;
    // This pen's space to the space the clip planes are given in, and that space to the overlay.
    Affine2 _toClip;
    Affine2 _clipToOverlay;
    std::vector<HalfPlane> _clip;
    Color _tint;
};

}  // namespace isles
