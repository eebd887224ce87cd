#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Uncopied.h"

namespace isles {

class Canvas;

// The rectangle of an interface element, a component next to the object's Transform. The element's
// pivot sits in an anchor region of the parent's rectangle (anchors 0..1 across the parent), moved
// by the anchored position; its size is the anchor region's size plus the size delta.
//
// The Transform stays the element's placement in the hierarchy: the rectangle writes its local x
// and y (z, rotation and scale are the Transform's own), and a move made through the Transform (a
// tween, SetParent keeping the world placement) becomes the new anchored position. Under a parent
// without a rectangle (a world-space canvas under a scene object) the Transform alone places it.
class RectTransform final : public Component {
public:
    static void Describe(ClassInfo<RectTransform>& c);

    Vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 anchor);
    // The point of the rectangle that the anchored position places, 0..1 across it.
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    // Anchors, pivot and size delta in one change. Like the single setters it keeps the anchored
    // position, and the children keep theirs.
    void SetShape(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);

    // The pivot's offset from the point the anchors give it in the parent's rectangle.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // The anchored position with the Transform's local z.
    Vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vec3 position);

    // Width and height in the element's own units.
    Vec2 Size() const;
    // Sets width and height keeping the anchors: the size delta takes up the difference.
    void SetSize(Vec2 size);
    // The rectangle in the element's own space, around its pivot.
    Rect LocalRect() const;

    // The corners in world space: bottom-left, top-left, top-right, bottom-right. On a screen-space
    // canvas, world space is the screen in pixels.
    std::array<Vec3, 4> WorldCorners() const;
    // The outermost canvas above the element (its own object included), or nullptr.
    Canvas* GetCanvas() const;
    // The rectangle in the plane of its canvas, in canvas units around the canvas's pivot. For a
    // world-space canvas the renderer places this plane with the canvas's Transform.
    std::optional<Rect> CanvasRect() const;
    // The rectangle on the screen in pixels, (0, 0) at the bottom-left; none for an element of a
    // world-space canvas or of no canvas.
    std::optional<Rect> ScreenRect() const;
    // True when a screen point in pixels lies on the rectangle of an element of a screen-space canvas.
    bool ContainsScreenPoint(Vec2 point) const;

    void Awake() override;

private:
    friend class Canvas;
    friend class EventSystem;

    // What the rectangle last wrote into its Transform, to tell a move made from outside.
    struct Placement {
        bool placed = false;
        Vec2 local;
        std::uint64_t parentId = 0;
    };

    RectTransform* ParentRect() const;
    // Where the pivot sits in the parent's space when the anchored position is zero.
    Vec2 AnchorReference() const;
    // Takes a move made through the Transform into the anchored position, then places the Transform.
    void Sync() const;
    // Writes the Transform's local x and y from the anchored position.
    void Place() const;
    // Fits the canvas to the screen and places this element and its ancestors if they never were.
    void EnsurePlaced() const;
    // The hit test itself, for an element known to be placed on a fitted screen-space canvas.
    bool ContainsPlacedPoint(Vec2 point) const;
    // Runs a change of anchors, pivot or size: every rectangle below keeps its anchored position.
    template <typename F>
    void Reshape(F&& change);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100.0f, 100.0f};
    // Mutable: reading the position first takes in a move made through the Transform.
    mutable Vec2 _anchoredPosition;
    mutable Uncopied<Placement> _placement;
};

}  // namespace isles
