#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextEffect.h"

struct ImDrawList;
struct ImFont;

namespace isles {

// A block of text to draw in an element's rectangle.
struct UiTextBlock {
    std::string_view text;
    // Line height in canvas units.
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Colour with the alpha of the canvas groups above already applied.
    Color color;
    // A shadow or outline under the text; nullptr for none.
    const TextEffect* effect = nullptr;
};

// Breaks text into lines no wider than width at a pixel size: at line breaks, and between words
// where a line would be too wide. A word wider than the whole width keeps a line of its own.
// Lines leave out the blanks where they were broken.
std::vector<std::string_view> BreakTextLines(const ImFont& font, float pixelSize, std::string_view text,
                                             float width);

// Draws a text block inside an element whose rectangle is size canvas units, mapped to the
// overlay by toOverlay (the element's top-left corner at the origin, y down). Lines are aligned in
// the rectangle as the block says; lines that do not fit run over its edges rather than vanish.
void DrawTextBlock(ImDrawList& list, const ImFont& font, const Affine2& toOverlay, Vec2 size,
                   const UiTextBlock& block);

}  // namespace isles
