#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/render/UiPainter.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/UiWorld.h"

namespace isles::testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A rendered frame, read with (0, 0) at the bottom-left as the interface places things.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    Rgba At(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    Rgba At(Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels of the rectangle (clipped to the picture) for which test holds.
    int Count(const Rect& area, const std::function<bool(Rgba)>& test) const {
        int count = 0;
        for (int y = std::max(0, int(area.y)); y < std::min(height, int(area.y + area.height)); ++y) {
            for (int x = std::max(0, int(area.x)); x < std::min(width, int(area.x + area.width)); ++x) {
                count += test(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
};

// True when two colours are within tolerance on every channel.
inline bool Near(Rgba a, Rgba b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A UiWorld whose interface a UiPainter draws offscreen over a plain background, into a
// picture of the screen's size.
class UiRender : public UiWorld {
    // First, so that the context outlives everything drawn with it.
    std::unique_ptr<OffscreenTarget> _target;

public:
    static constexpr Rgba kBackground{40, 40, 40, 255};

    explicit UiRender(Vec2 screen = {360.0f, 640.0f}) : UiWorld(screen) {
        std::string error;
        _target = OffscreenTarget::Create(int(screen.x), int(screen.y), error);
        if (!_target) {
            ADD_FAILURE() << error;
            return;
        }
        renderer = std::make_unique<GlRenderer>(_target->Gl());
        EXPECT_TRUE(renderer->Init(error)) << error;
        EXPECT_TRUE(overlay.Init(*renderer, error)) << error;
    }

    int Width() const { return _target ? _target->Width() : 0; }
    int Height() const { return _target ? _target->Height() : 0; }

    // Draws the scene's interface (and then extra, into the same frame) and reads the result.
    Picture Draw(const SceneView* view = nullptr, const std::function<void()>& extra = {}) {
        Picture picture{Width(), Height(), {}};
        if (!_target) {
            return picture;
        }
        if (backdrop) {
            renderer->DrawScene(*backdrop, Width(), Height());
        } else {
            auto& gl = _target->Gl();
            gl.ClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        overlay.BeginFrame(Width(), Height(), kFrame);
        painter.Paint(scene(), view);
        if (extra) {
            extra();
        }
        renderer->DrawOverlay(overlay.EndFrame(), Width(), Height());
        picture.rgba = renderer->ReadPixels(Width(), Height());
        return picture;
    }

    // An element with an image of a colour and sprite.
    Image* AddImage(const std::string& name, Shape shape, Color color, const std::string& sprite = "",
                    Component* parent = nullptr) {
        auto* image = Element(name, shape, parent)->GetGameObject()->AddComponent<Image>();
        image->SetColor(color);
        image->SetSprite(sprite);
        return image;
    }

    // An element with a text.
    Text* AddText(const std::string& name, Shape shape, const std::string& content, int fontSize, Color color,
                  Component* parent = nullptr) {
        auto* text = Element(name, shape, parent)->GetGameObject()->AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(fontSize);
        text->SetColor(color);
        return text;
    }

    std::unique_ptr<GlRenderer> renderer;
    Overlay overlay;
    UiPainter painter{overlay};
    // A 3D scene drawn under the interface instead of the plain background.
    const RenderFrame* backdrop = nullptr;
};

}  // namespace isles::testing
