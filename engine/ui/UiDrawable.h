#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiPen.h"

struct ImFont;

namespace isles {

// Where an extra interface drawing goes and what it can draw with.
struct UiDrawContext {
    // A pen in the element's own space: canvas units with (0, 0) at the top-left corner of its
    // rectangle and y down, tinted with the alpha of the canvas groups above it.
    UiPen pen;
    // The element's rectangle in that space: (0, 0, width, height).
    Rect rect;
    // On a screen-space canvas, a pen in screen pixels with (0, 0) at the bottom-left and y up, as
    // the pointer reports positions; nothing on a world-space canvas.
    std::optional<UiPen> screenPen;
    // Pixels per canvas unit on a screen-space canvas (the canvas's scale factor on the overlay).
    float canvasScale = 1.0f;
    // The alpha of the canvas groups above the element, 0..1.
    float alpha = 1.0f;
    // The interface font (DejaVu Sans Bold).
    ImFont* font = nullptr;
};

// A component that draws something of its own on the interface: the floating joystick's ring and
// knob, say. Derive a component from it as well as from Component; the painter finds it on the
// interface tree and calls it in hierarchy order among the images and texts, on active objects,
// while the component is enabled. The object needs a RectTransform under a canvas.
class UiDrawable {
public:
    virtual ~UiDrawable() = default;
    // Draws this frame's picture.
    virtual void DrawUi(const UiDrawContext& context) = 0;
};

}  // namespace isles
