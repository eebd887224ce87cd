#include "engine/render/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffect.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiIcons.h"
#include "engine/ui/UiPen.h"
#include "engine/ui/UiText.h"

namespace isles {

namespace {

constexpr float kPi = 3.14159265358979f;

// The side of the line through the box's centre along the direction at angle (clockwise from
// up, in the box's own proportions) that lies clockwise of it; shifted outwards by slack units.
HalfPlane ClockwiseOf(const Rect& box, float angle, float slack) {
    Vec2 half = box.Size() * 0.5f;
    Vec2 direction{std::sin(angle), -std::cos(angle)};
    Vec2 normal{-direction.y / half.x, direction.x / half.y};
    float length = normal.Length();
    normal = normal / length;
    return {normal, Vec2::Dot(normal, box.Center()) - slack};
}

HalfPlane Flipped(HalfPlane plane) {
    return {-plane.normal, -plane.offset};
}

// The pens that together show a filled image's part of box: one, or two for a radial fill past
// half a turn (none when nothing is filled).
std::vector<UiPen> FillPens(const Image& image, const UiPen& pen, const Rect& box) {
    if (image.Type() != ImageType::Filled) {
        return {pen};
    }
    float amount = image.FillAmount();
    if (amount <= 0.0f) {
        return {};
    }
    if (amount >= 1.0f) {
        return {pen};
    }
    switch (image.GetFillMethod()) {
        case FillMethod::Horizontal:
            return {pen.ClippedBy({{-1.0f, 0.0f}, -(box.x + box.width * amount)})};
        case FillMethod::Vertical:
            return {pen.ClippedBy({{0.0f, 1.0f}, box.y + box.height * (1.0f - amount)})};
        case FillMethod::Radial:
            break;
    }
    float end = amount * 2.0f * kPi;
    if (amount <= 0.5f) {
        return {pen.ClippedBy(ClockwiseOf(box, 0.0f, 0.0f)).ClippedBy(Flipped(ClockwiseOf(box, end, 0.0f)))};
    }
    // The right half reaches a pixel into the left one, so that no seam shows where they meet.
    float pixel = 1.0f / std::max(pen.PixelsPerUnit(), 1e-6f);
    return {pen.ClippedBy(ClockwiseOf(box, 0.0f, pixel)),
            pen.ClippedBy(ClockwiseOf(box, kPi, 0.0f)).ClippedBy(Flipped(ClockwiseOf(box, end, 0.0f)))};
}

}  // namespace

std::optional<Vec2> UiPainter::Placement::ToOverlay(Vec3 world) const {
    if (view) {
        auto projected = view->Project(world);
        if (!projected) {
            return std::nullopt;
        }
        return Vec2{projected->pixel.x, frame.y - projected->pixel.y};
    }
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return std::nullopt;
    }
    return Vec2{world.x * frame.x / screen.x, frame.y - world.y * frame.y / screen.y};
}

void UiPainter::Paint(const Scene& scene, const SceneView* view) {
    // Selects the overlay's context before its display size is read.
    _overlay.DrawList();
    ImVec2 display = ImGui::GetIO().DisplaySize;
    Vec2 frame{display.x, display.y};
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene);

    if (view) {
        struct Placed {
            const Canvas* canvas;
            float depth;
        };
        std::vector<Placed> inWorld;
        for (const Canvas* canvas : canvases) {
            if (canvas->RenderMode() == CanvasRenderMode::WorldSpace) {
                if (auto projected = view->Project(canvas->GetTransform()->Position())) {
                    inWorld.push_back({canvas, projected->depth});
                }
            }
        }
        std::stable_sort(inWorld.begin(), inWorld.end(), [](const Placed& a, const Placed& b) {
            if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) {
                return a.canvas->SortingOrder() < b.canvas->SortingOrder();
            }
            return a.depth > b.depth;
        });
        for (const Placed& placed : inWorld) {
            PaintCanvas(*placed.canvas, Placement{view, {}, frame});
        }
    }
    for (const Canvas* canvas : canvases) {
        if (canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay) {
            PaintCanvas(*canvas, Placement{nullptr, canvas->ScreenSize(), frame});
        }
    }
}

void UiPainter::PaintCanvas(const Canvas& canvas, const Placement& placement) {
    const Transform* parent = canvas.GetTransform()->Parent();
    float alphaAbove = parent ? CanvasGroup::AlphaOf(*parent->GetGameObject()) : 1.0f;
    PaintObject(*canvas.GetGameObject(), alphaAbove, placement);
}

void UiPainter::PaintObject(const GameObject& object, float alphaAbove, const Placement& placement) {
    if (!object.ActiveSelf()) {
        return;
    }
    float alpha = alphaAbove;
    if (object.GetComponent<CanvasGroup>()) {
        float own = 1.0f;
        bool ignoreAbove = false;
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                own *= group->Alpha();
                ignoreAbove = ignoreAbove || group->IgnoreParentGroups();
            }
        }
        alpha = own * (ignoreAbove ? 1.0f : alphaAbove);
    }
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) {
        return;
    }

    if (alpha > 0.0f) {
        static const ClassInfoBase& imageClass = ClassRegistry::Of<Image>();
        static const ClassInfoBase& textClass = ClassRegistry::Of<Text>();
        std::optional<ElementFrame> frame;
        bool framed = false;
        auto element = [&]() -> const std::optional<ElementFrame>& {
            if (!framed) {
                framed = true;
                if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
                    frame = FrameOf(*rect, placement);
                }
            }
            return frame;
        };
        for (Component* component : object.Components()) {
            if (!component->Enabled()) {
                continue;
            }
            bool image = &component->Class() == &imageClass;
            bool text = &component->Class() == &textClass;
            auto* drawable = image || text ? nullptr : dynamic_cast<UiDrawable*>(component);
            if (!image && !text && !drawable) {
                continue;
            }
            if (!element()) {
                continue;
            }
            if (image) {
                PaintImage(static_cast<const Image&>(*component), *frame, alpha);
            } else if (text) {
                PaintText(static_cast<const Text&>(*component), *frame, alpha);
            } else {
                UiDrawContext context{
                    UiPen(_overlay.DrawList(), frame->toOverlay, Color(1.0f, 1.0f, 1.0f, alpha)),
                    Rect(0.0f, 0.0f, frame->size.x, frame->size.y),
                    std::nullopt,
                    1.0f,
                    alpha,
                    _overlay.Font()};
                if (!placement.view) {
                    Vec2 scale{placement.frame.x / placement.screen.x,
                               placement.frame.y / placement.screen.y};
                    Affine2 screenToOverlay{{0.0f, placement.frame.y}, {scale.x, 0.0f}, {0.0f, -scale.y}};
                    context.screenPen =
                        UiPen(_overlay.DrawList(), screenToOverlay, Color(1.0f, 1.0f, 1.0f, alpha));
                    if (const Canvas* canvas = object.GetComponent<RectTransform>()->GetCanvas()) {
                        context.canvasScale = canvas->ScaleFactor() * scale.x;
                    }
                }
                drawable->DrawUi(context);
            }
        }
    }
    for (const Transform* child : object.GetTransform()->Children()) {
        PaintObject(*child->GetGameObject(), alpha, placement);
    }
}

std::optional<UiPainter::ElementFrame> UiPainter::FrameOf(const RectTransform& rect,
                                                          const Placement& placement) {
    Rect local = rect.LocalRect();
    if (!(local.width > 0.0f) || !(local.height > 0.0f)) {
        return std::nullopt;
    }
    // Corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> corners = rect.WorldCorners();
    auto topLeft = placement.ToOverlay(corners[1]);
    auto topRight = placement.ToOverlay(corners[2]);
    auto bottomLeft = placement.ToOverlay(corners[0]);
    if (!topLeft || !topRight || !bottomLeft) {
        return std::nullopt;
    }
    return ElementFrame{
        {*topLeft, (*topRight - *topLeft) / local.width, (*bottomLeft - *topLeft) / local.height},
        local.Size()};
}

void UiPainter::PaintImage(const Image& image, const ElementFrame& frame, float alpha) {
    UiPen pen(_overlay.DrawList(), frame.toOverlay, Color(1.0f, 1.0f, 1.0f, alpha));
    Rect rect{0.0f, 0.0f, frame.size.x, frame.size.y};
    const std::string& sprite = image.Sprite();
    bool icon = IsIcon(sprite);
    // Pictures keep their proportions, so a fill measures the square they are drawn in.
    float side = std::min(rect.width, rect.height);
    Rect box = icon ? Rect{(rect.width - side) * 0.5f, (rect.height - side) * 0.5f, side, side} : rect;
    for (const UiPen& filled : FillPens(image, pen, box)) {
        if (icon) {
            DrawIcon(sprite, filled.Tinted(image.GetColor()).Within(box, kIconDesignSize));
        } else {
            PaintShape(image, filled, frame.size);
        }
    }
}

void UiPainter::PaintShape(const Image& image, const UiPen& pen, Vec2 size) {
    const std::string& sprite = image.Sprite();
    Rect rect{0.0f, 0.0f, size.x, size.y};
    Color color = image.GetColor();
    if (sprite == "rounded") {
        pen.FillRoundedRect(rect, std::min(kRoundedRadius, std::min(size.x, size.y) * 0.5f), color);
    } else if (sprite == "circle") {
        pen.FillEllipse(rect.Center(), size * 0.5f, color);
    } else {
        if (!sprite.empty() && sprite != "square" && _reportedSprites.insert(sprite).second) {
            Log::Warning(
                "Image on '{}' names the sprite '{}', which the interface cannot draw; it is shown as a "
                "plain rectangle. Sprites: square, rounded, circle, coin, wood, stone, coal, hand, heart, "
                "gear, play.",
                image.GetGameObject()->Name(), sprite);
        }
        pen.FillRect(rect, color);
    }
}

void UiPainter::PaintText(const Text& text, const ElementFrame& frame, float alpha) {
    Color color = text.GetColor();
    color.a *= alpha;
    const TextEffect* effect = text.GetComponent<TextEffect>();
    UiTextBlock block{text.GetText(), static_cast<float>(text.FontSize()), text.Alignment(), color,
                      effect && effect->Enabled() ? effect : nullptr};
    DrawTextBlock(_overlay.DrawList(), *_overlay.Font(), frame.toOverlay, frame.size, block);
}

}  // namespace isles
