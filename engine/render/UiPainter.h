#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SceneView.h"
#include "engine/ui/Affine2.h"

namespace isles {

class Canvas;
class GameObject;
class Image;
class Overlay;
class RectTransform;
class Scene;
class Text;
class UiPen;

// Draws the interface of a scene into the overlay's frame, every frame: images as coloured
// shapes and code-drawn pictures, filled images, texts with the overlay font, and whatever
// UiDrawable components add. World-space canvases come first, projected through the camera's
// view, the farther ones behind; then screen-space canvases in their draw order. Inside a canvas
// objects are drawn in hierarchy order, so later siblings are in front. Inactive objects,
// disabled components and disabled canvases (with all below them) are not drawn; canvas-group
// alpha multiplies down the hierarchy.
//
// Sprite names: "" or "square" a rectangle, "rounded" a rectangle with round corners, "circle" the
// ellipse in the rectangle (these three stretch to the rectangle), and the pictures of UiIcons
// (kept square, centred in the rectangle). A filled image shows the part its fill method and
// amount give: from the left edge, from the bottom edge, or clockwise from the top round the centre.
//
// The overlay has no depth: world-space canvases show over the 3D scene even where something
// stands in front of them. Texts use the overlay's bold font whatever their bold switch says.
class UiPainter {
public:
    explicit UiPainter(Overlay& overlay) : _overlay(overlay) {}

    // Draws scene's interface; call between the overlay's BeginFrame and EndFrame. Without a view
    // only screen-space canvases are drawn.
    void Paint(const Scene& scene, const SceneView* view = nullptr);
    void Paint(const Scene& scene, const SceneView& view) { Paint(scene, &view); }

    // Corner radius of "rounded" images, in canvas units (half the shorter side at most).
    static constexpr float kRoundedRadius = 24.0f;

private:
    // How one canvas's world space reaches the overlay: the screen stretched to the frame for a
    // screen-space canvas, the camera's projection for a world-space one.
    struct Placement {
        const SceneView* view = nullptr;
        Vec2 screen;
        Vec2 frame;
        std::optional<Vec2> ToOverlay(Vec3 world) const;
    };
    // An element's space (top-left corner at the origin, y down, canvas units) on the overlay.
    struct ElementFrame {
        Affine2 toOverlay;
        Vec2 size;
    };

    void PaintCanvas(const Canvas& canvas, const Placement& placement);
    void PaintObject(const GameObject& object, float alphaAbove, const Placement& placement);
    static std::optional<ElementFrame> FrameOf(const RectTransform& rect, const Placement& placement);
    void PaintImage(const Image& image, const ElementFrame& frame, float alpha);
    void PaintShape(const Image& image, const UiPen& pen, Vec2 size);
    void PaintText(const Text& text, const ElementFrame& frame, float alpha);

    Overlay& _overlay;
    // Sprite names already reported as unknown, so that each is reported once.
    std::set<std::string> _reportedSprites;
};

}  // namespace isles
