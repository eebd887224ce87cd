#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace isles {
namespace {

// A screen of interface: rows of price items, each row laid out, with icons on every item.
struct Screen {
    explicit Screen(int rows, int itemsPerRow) {
        Log::SetConsoleEnabled(false);
        events = world.AddSystem(std::make_unique<EventSystem>(world, Vec2{1080, 1920}));
        Scene& scene = world.Scenes().CreateEmptyScene("Bench");
        GameObject* canvasObject = scene.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        for (int r = 0; r < rows; ++r) {
            GameObject* row = scene.CreateObject("Row", canvasObject->GetTransform());
            auto* rowRect = row->AddComponent<RectTransform>();
            rowRect->SetShape({0, 1}, {1, 1}, {0.5f, 1}, {0, 60});
            rowRect->SetAnchoredPosition({0, -70.0f * static_cast<float>(r)});
            row->AddComponent<Image>();
            layouts.push_back(row->AddComponent<HorizontalLayoutGroup>());
            for (int i = 0; i < itemsPerRow; ++i) {
                GameObject* item = scene.CreateObject("Item", row->GetTransform());
                item->AddComponent<RectTransform>()->SetSizeDelta({50, 50});
                item->AddComponent<Image>()->SetSprite("coin");
                GameObject* icon = scene.CreateObject("Icon", item->GetTransform());
                icon->AddComponent<RectTransform>()->SetSizeDelta({30, 30});
                icon->AddComponent<Image>()->SetSprite("wood");
            }
        }
        for (HorizontalLayoutGroup* layout : layouts) {
            layout->Arrange();
        }
    }
    World world;
    EventSystem* events;
    std::vector<HorizontalLayoutGroup*> layouts;
};

// One ray cast at the pointer: what the event system does on every press and release, and what
// UiHelper.IsOnUi asks.
void BM_RaycastAll(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), 10);
    std::vector<UiRaycastHit> hits;
    for (auto _ : state) {
        screen.events->RaycastAll({100, 1900}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["elements"] = static_cast<double>(state.range(0) * 21);
}
BENCHMARK(BM_RaycastAll)->Arg(5)->Arg(20);

// Every layout group arranging its row, as each frame's late update does.
void BM_ArrangeRows(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), 10);
    for (auto _ : state) {
        for (HorizontalLayoutGroup* layout : screen.layouts) {
            layout->Arrange();
        }
    }
}
BENCHMARK(BM_ArrangeRows)->Arg(5)->Arg(20);

}  // namespace
}  // namespace isles
