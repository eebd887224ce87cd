#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/render/UiPainter.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace isles {

namespace {

// A play screen's worth of interface: rows of rounded panels, each with a picture and a count.
struct PaintedScreen {
    explicit PaintedScreen(int rows) {
        Log::SetConsoleEnabled(false);
        std::string error;
        target = OffscreenTarget::Create(720, 1280, error);
        renderer = std::make_unique<GlRenderer>(target->Gl());
        renderer->Init(error);
        overlay.Init(*renderer, error);
        world.AddSystem(std::make_unique<EventSystem>(world, Vec2{720, 1280}));
        Scene& scene = world.Scenes().CreateEmptyScene("Bench");
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        const char* icons[] = {"coin", "wood", "stone", "coal"};
        for (int r = 0; r < rows; ++r) {
            GameObject* row = scene.CreateObject("Row", canvas->GetTransform());
            auto* rect = row->AddComponent<RectTransform>();
            rect->SetShape({0, 1}, {0, 1}, {0, 1}, {200, 60});
            rect->SetAnchoredPosition({20, -20.0f - 66.0f * static_cast<float>(r % 18)});
            auto* panel = row->AddComponent<Image>();
            panel->SetSprite("rounded");
            panel->SetColor({1, 1, 1, 0.85f});
            GameObject* icon = scene.CreateObject("Icon", row->GetTransform());
            icon->AddComponent<RectTransform>()->SetShape({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {50, 50});
            icon->AddComponent<Image>()->SetSprite(icons[r % 4]);
            GameObject* label = scene.CreateObject("Count", row->GetTransform());
            label->AddComponent<RectTransform>()->SetShape({0, 0}, {1, 1}, {0.5f, 0.5f}, {-60, 0});
            auto* text = label->AddComponent<Text>();
            text->SetText("4/10");
            text->SetFontSize(36);
            text->SetAlignment(TextAnchor::MiddleRight);
        }
    }

    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<GlRenderer> renderer;
    Overlay overlay;
    UiPainter painter{overlay};
    World world;
};

// Building one frame's interface draw lists, as every frame does before they go to the GPU.
void BM_PaintInterface(benchmark::State& state) {
    PaintedScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        screen.overlay.BeginFrame(720, 1280, 1.0f / 60.0f);
        screen.painter.Paint(*screen.world.ActiveScene());
        benchmark::DoNotOptimize(screen.overlay.EndFrame().TotalVtxCount);
    }
    state.counters["elements"] = static_cast<double>(state.range(0) * 3);
}
BENCHMARK(BM_PaintInterface)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace isles
