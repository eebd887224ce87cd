#include "engine/ui/UiText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/ui/OverlayColor.h"

namespace isles {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimEnd(const char* begin, const char* end) {
    while (end > begin && (IsBlank(end[-1]) || end[-1] == '\r')) {
        --end;
    }
    return {begin, static_cast<std::size_t>(end - begin)};
}

float Width(const ImFont& font, float pixelSize, std::string_view line) {
    return font.CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
}

// Offsets in pixels (y down) of the copies an effect draws under the text.
std::vector<Vec2> EffectOffsets(const TextEffect& effect, float pixelsPerUnit) {
    Vec2 d{effect.Distance().x * pixelsPerUnit, -effect.Distance().y * pixelsPerUnit};
    if (effect.Style() == TextEffectStyle::Shadow) {
        return {d};
    }
    float x = std::fabs(d.x), y = std::fabs(d.y);
    return {{-x, -y}, {0, -y}, {x, -y}, {-x, 0}, {x, 0}, {-x, y}, {0, y}, {x, y}};
}

}  // namespace

std::vector<std::string_view> BreakTextLines(const ImFont& font, float pixelSize, std::string_view text,
                                             float width) {
    std::vector<std::string_view> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        const char* paragraphEnd = std::find(p, end, '\n');
        // Words are added to the line while it fits; numbers such as 1,250 never break.
        const char* lineStart = p;
        const char* lineEnd = p;
        const char* cursor = p;
        while (cursor < paragraphEnd) {
            const char* wordStart = cursor;
            while (wordStart < paragraphEnd && IsBlank(*wordStart)) {
                ++wordStart;
            }
            const char* wordEnd = wordStart;
            while (wordEnd < paragraphEnd && !IsBlank(*wordEnd)) {
                ++wordEnd;
            }
            if (wordStart == wordEnd) {
                break;
            }
            std::string_view candidate{lineStart, static_cast<std::size_t>(wordEnd - lineStart)};
            if (lineEnd > lineStart && Width(font, pixelSize, candidate) > width) {
                lines.push_back(TrimEnd(lineStart, lineEnd));
                lineStart = wordStart;
            }
            lineEnd = wordEnd;
            cursor = wordEnd;
        }
        lines.push_back(TrimEnd(lineStart, lineEnd > lineStart ? lineEnd : lineStart));
        if (paragraphEnd >= end) {
            break;
        }
        p = paragraphEnd + 1;
    }
    return lines;
}

void DrawTextBlock(ImDrawList& list, const ImFont& font, const Affine2& toOverlay, Vec2 size,
                   const UiTextBlock& block) {
    // Glyphs are laid out upright at the element's pixel scale; a turned, sheared or mirrored
    // element then has the glyphs' corners carried the rest of the way.
    float det = toOverlay.Determinant();
    float pixelsPerUnit = std::sqrt(std::fabs(det));
    float pixelSize = block.fontSize * pixelsPerUnit;
    if (block.text.empty() || pixelSize < 1.0f || block.color.a <= 0.0f) {
        return;
    }
    Affine2 rest{{}, toOverlay.x / pixelsPerUnit, toOverlay.y / pixelsPerUnit};
    bool upright = rest.IsTranslation(1e-3f);
    Vec2 box = size * pixelsPerUnit;

    std::vector<std::string_view> lines = BreakTextLines(font, pixelSize, block.text, box.x);
    Vec2 align = AlignmentOf(block.alignment);
    float top = (box.y - pixelSize * static_cast<float>(lines.size())) * (1.0f - align.y);
    std::vector<Vec2> effectOffsets;
    Color effectColor;
    if (block.effect) {
        effectOffsets = EffectOffsets(*block.effect, pixelsPerUnit);
        effectColor = block.effect->EffectColor();
        effectColor.a *= block.color.a;
    }

    int firstVertex = list.VtxBuffer.Size;
    if (!upright) {
        // Glyphs outside the clip rectangle are dropped before they are carried into place.
        ImVec2 display = ImGui::GetIO().DisplaySize;
        list.PushClipRect({-4.0f * display.x, -4.0f * display.y}, {5.0f * display.x, 5.0f * display.y});
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        Vec2 at{(box.x - Width(font, pixelSize, line)) * align.x, top + pixelSize * static_cast<float>(i)};
        at += toOverlay.origin;
        if (upright) {
            // Whole pixels keep the glyphs sharp.
            at = {std::round(at.x), std::round(at.y)};
        }
        const char* begin = line.data();
        const char* end = line.data() + line.size();
        if (effectColor.a > 0.0f) {
            for (Vec2 offset : effectOffsets) {
                list.AddText(&font, pixelSize, {at.x + offset.x, at.y + offset.y}, OverlayColor(effectColor),
                             begin, end);
            }
        }
        list.AddText(&font, pixelSize, {at.x, at.y}, OverlayColor(block.color), begin, end);
    }
    if (!upright) {
        list.PopClipRect();
        Vec2 pivot = toOverlay.origin;
        for (int v = firstVertex; v < list.VtxBuffer.Size; ++v) {
            ImVec2& pos = list.VtxBuffer[v].pos;
            Vec2 turned = pivot + rest.Linear(Vec2{pos.x, pos.y} - pivot);
            pos = {turned.x, turned.y};
        }
    }
}

}  // namespace isles
