#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/editor/Inspector.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextEffect.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiIcons.h"
#include "tests/engine/render/UiRender.h"

// Renders sample screens of the game's interface (a play screen over the 3D scene, the end panels
// with every picture, the inspector) to PNG files for a person to look at:
// $ISLES_UI_SAMPLE_DIR (default /tmp)/isles_ui_play.png, isles_ui_panels.png, isles_ui_inspector.png.

namespace isles {
namespace {

using testing::Shape;
using testing::UiRender;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.16f, 0.18f, 0.24f, 1};
constexpr Color kGreen{0.33f, 0.78f, 0.36f, 1};
constexpr Color kOrange{1.0f, 0.6f, 0.18f, 1};
constexpr Color kShade{0, 0, 0, 0.35f};

// A sample of an extra drawing: the floating joystick's ring and knob at screen points.
class SampleJoystick final : public Component, public UiDrawable {
public:
    void DrawUi(const UiDrawContext& context) override {
        const UiPen& pen = *context.screenPen;
        float radius = 110.0f * context.canvasScale;
        pen.FillCircle(centre, radius, {0, 0, 0, 0.18f});
        pen.StrokeCircle(centre, radius, 6.0f * context.canvasScale, {1, 1, 1, 0.7f});
        pen.FillCircle(knob, 48.0f * context.canvasScale, {1, 1, 1, 0.9f});
    }
    Vec2 centre{210, 200};
    Vec2 knob{260, 240};
};

std::string SamplePath(const std::string& name) {
    const char* dir = std::getenv("ISLES_UI_SAMPLE_DIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

Shape TopLeft(Vec2 position, Vec2 size) {
    return {{0, 1}, {0, 1}, {0, 1}, position, size};
}
Shape TopRight(Vec2 position, Vec2 size) {
    return {{1, 1}, {1, 1}, {1, 1}, position, size};
}
Shape Centre(Vec2 position, Vec2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}
Shape Stretch() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}};
}

void Outline(Text* text, float distance = 2.5f) {
    auto* effect = text->GetGameObject()->AddComponent<TextEffect>();
    effect->SetDistance({distance, -distance});
}

// A world-space canvas at a point, 1 unit = 1 cm.
Canvas* WorldCanvas(UiRender& ui, const std::string& name, Vec3 position, Vec2 size) {
    Canvas* canvas = ui.AddCanvas(name);
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    auto* rect = canvas->GetGameObject()->GetComponent<RectTransform>();
    if (!rect) {
        rect = canvas->GetGameObject()->AddComponent<RectTransform>();
    }
    rect->SetSizeDelta(size);
    canvas->GetTransform()->SetPosition(position);
    canvas->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    return canvas;
}

TEST(UiSampleTest, PlayScreenOverTheScene) {
    UiRender ui({720, 1280});
    RectTransform* root = ui.canvas->GetGameObject()->GetComponent<RectTransform>();

    // Settings button, level label, money panel.
    ui.AddImage("Settings", TopLeft({24, -24}, {96, 96}), {0.25f, 0.55f, 0.95f, 1}, "circle");
    ui.AddImage("Gear", Centre({0, 0}, {62, 62}), kWhite, "gear",
                ui.scene().FindObject("Canvas/Settings")->GetComponent<RectTransform>());
    Text* level =
        ui.AddText("Level", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-30, -34}, {300, 70}}, "LEVEL 12", 52, kWhite);
    level->SetAlignment(TextAnchor::MiddleCenter);
    Outline(level);
    Image* money = ui.AddImage("Money", TopRight({-24, -32}, {190, 68}), kShade, "rounded");
    ui.AddImage("Coin", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {60, 60}}, kWhite, "coin", money);
    Text* amount =
        ui.AddText("Amount", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-84, 0}}, "1,250", 40, kWhite, money);
    amount->SetAlignment(TextAnchor::MiddleCenter);
    Outline(amount, 2.0f);

    // Progress bar between two level badges.
    Image* track =
        ui.AddImage("Progress", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -140}, {420, 34}}, kShade, "rounded");
    Image* bar = ui.AddImage("Bar", Stretch(), kGreen, "rounded", track);
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0.62f);
    for (auto [name, x, label] : {std::tuple{"From", -240.0f, "3"}, std::tuple{"To", 240.0f, "4"}}) {
        Image* badge = ui.AddImage(name, Centre({x, 0}, {64, 64}), kOrange, "circle", track);
        Text* number = ui.AddText("Number", Stretch(), label, 38, kWhite, badge);
        number->SetAlignment(TextAnchor::MiddleCenter);
        Outline(number, 1.5f);
    }

    // Carried resources.
    const char* kinds[] = {"wood", "stone", "coal"};
    const char* counts[] = {"4/10", "10/10", "1/10"};
    for (int i = 0; i < 3; ++i) {
        Image* row = ui.AddImage(std::string("Counter") + kinds[i],
                                 TopLeft({24, -250.0f - i * 84.0f}, {196, 72}), {1, 1, 1, 0.85f}, "rounded");
        ui.AddImage("Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {62, 62}}, kWhite, kinds[i], row);
        Text* count =
            ui.AddText("Count", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {34, 0}, {-80, 0}}, counts[i], 38, kInk, row);
        count->SetAlignment(TextAnchor::MiddleCenter);
    }

    // Settings panel with the haptics switch.
    Image* panel = ui.AddImage("SettingsPanel", TopRight({-24, -690}, {300, 190}), kWhite, "rounded");
    ui.AddText("Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {0, 50}}, "SETTINGS", 38, kInk, panel)
        ->SetAlignment(TextAnchor::MiddleCenter);
    ui.AddText("Haptics", {{0, 0}, {0, 0}, {0, 0}, {22, 36}, {150, 56}}, "Haptics", 32, kInk, panel)
        ->SetAlignment(TextAnchor::MiddleLeft);
    Image* toggle =
        ui.AddImage("Switch", {{1, 0}, {1, 0}, {1, 0}, {-22, 36}, {104, 56}}, kGreen, "rounded", panel);
    ui.AddImage("Knob", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {46, 46}}, kWhite, "circle", toggle);

    // Start prompt with the tutorial hand, and the joystick.
    Text* tap =
        ui.AddText("Tap", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 250}, {600, 90}}, "TAP TO PLAY", 64, kWhite);
    tap->SetAlignment(TextAnchor::MiddleCenter);
    Outline(tap, 3.0f);
    ui.AddImage("Hand", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {120, 90}, {150, 150}}, kWhite, "hand");
    ui.Element("Joystick", Stretch(), root)->GetGameObject()->AddComponent<SampleJoystick>();

    // Health bar and price canvas in the world.
    Canvas* health = WorldCanvas(ui, "Health", {-1.6f, 1.8f, 0}, {180, 30});
    Image* back = ui.AddImage("Back", Stretch(), {0.1f, 0.1f, 0.12f, 0.75f}, "rounded", health);
    Image* fill = ui.AddImage("Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-8, -8}}, {0.95f, 0.25f, 0.3f, 1},
                              "rounded", back);
    fill->SetType(ImageType::Filled);
    fill->SetFillAmount(0.7f);
    ui.AddImage("Heart", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {54, 54}}, kWhite, "heart", health);
    Canvas* price = WorldCanvas(ui, "Price", {2.0f, 2.2f, 3.0f}, {250, 96});
    ui.AddImage("Panel", Stretch(), {1, 1, 1, 0.9f}, "rounded", price);
    ui.AddImage("Wood", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {70, 70}}, kWhite, "wood", price);
    ui.AddText("WoodCount", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {80, 0}, {44, 70}}, "3", 44, kInk, price)
        ->SetAlignment(TextAnchor::MiddleCenter);
    ui.AddImage("Stone", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {128, 0}, {70, 70}}, kWhite, "stone", price);
    ui.AddText("StoneCount", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {198, 0}, {44, 70}}, "2", 44, kInk, price)
        ->SetAlignment(TextAnchor::MiddleCenter);

    // The scene: an island under a sky, seen from behind and above.
    MeshBuilder builder;
    builder.AddIsland(6.0f, 2.0f, 7, {0.45f, 0.78f, 0.35f, 1}, {0.55f, 0.5f, 0.45f, 1});
    builder.SetTransform(Mat4::Translation({-1.6f, 0.0f, 0.0f}));
    builder.AddCylinder({0, 0, 0}, 0.35f, 0.3f, 1.2f, 8, {0.95f, 0.75f, 0.5f, 1});
    builder.SetTransform(Mat4::Translation({2.0f, 0.0f, 3.0f}));
    builder.AddBox({0, 0.6f, 0}, {1.6f, 1.2f, 1.6f}, {0.9f, 0.55f, 0.35f, 1});
    std::shared_ptr<const Mesh> mesh = builder.Build("sample");
    RenderFrame frame;
    frame.cameraPosition = {0, 7, -11};
    Quat look = Quat::Euler(28, 0, 0);
    frame.view = Mat4::View(frame.cameraPosition, look);
    frame.projection = Mat4::Perspective(60.0f, 720.0f / 1280.0f, 0.1f, 300.0f);
    frame.shadows = true;
    DrawItem island;
    island.mesh = ViewOfMesh(*mesh);
    frame.items.push_back(island);
    ui.backdrop = &frame;
    SceneView view = SceneView::Of(frame.view, frame.projection, {0, 0, 720, 1280});

    testing::Picture picture = ui.Draw(&view);
    EXPECT_TRUE(WritePng(SamplePath("isles_ui_play.png"), picture.width, picture.height, picture.rgba));
}

TEST(UiSampleTest, PanelsAndPictures) {
    UiRender ui({720, 1280});
    // Every picture at a size it is used at, and small.
    const char* icons[] = {"coin", "wood", "stone", "coal", "hand", "heart", "gear", "play"};
    for (int i = 0; i < 8; ++i) {
        float x = 20.0f + static_cast<float>(i) * 86.0f;
        ui.AddImage(std::string("Big") + icons[i], TopLeft({x, -20}, {80, 80}), {1, 1, 1, 1}, icons[i]);
        ui.AddImage(std::string("Small") + icons[i], TopLeft({x + 20, -110}, {40, 40}), {1, 1, 1, 1},
                    icons[i]);
    }
    // Tinted pictures on buttons.
    ui.AddImage("PlayButton", TopLeft({20, -170}, {90, 90}), kGreen, "circle");
    ui.AddImage("Play", Centre({4, 0}, {56, 56}), kWhite, "play",
                ui.scene().FindObject("Canvas/PlayButton")->GetComponent<RectTransform>());
    ui.AddImage("GearButton", TopLeft({130, -170}, {90, 90}), {0.25f, 0.55f, 0.95f, 1}, "rounded");
    ui.AddImage("Gear", Centre({0, 0}, {60, 60}), kWhite, "gear",
                ui.scene().FindObject("Canvas/GearButton")->GetComponent<RectTransform>());
    // Fills: radial timer, vertical, horizontal, a radial fill past half a turn.
    float fills[] = {0.3f, 0.5f, 0.85f};
    for (int i = 0; i < 3; ++i) {
        Image* ring = ui.AddImage(std::string("Radial") + std::to_string(i),
                                  TopLeft({250.0f + i * 100.0f, -170}, {90, 90}), kOrange, "circle");
        ring->SetType(ImageType::Filled);
        ring->SetFillMethod(FillMethod::Radial);
        ring->SetFillAmount(fills[i]);
    }
    Image* vertical = ui.AddImage("Vertical", TopLeft({560, -170}, {60, 90}), kGreen, "rounded");
    vertical->SetType(ImageType::Filled);
    vertical->SetFillMethod(FillMethod::Vertical);
    vertical->SetFillAmount(0.4f);
    Image* heart = ui.AddImage("HeartFill", TopLeft({630, -170}, {80, 90}), kWhite, "heart");
    heart->SetType(ImageType::Filled);
    heart->SetFillAmount(0.5f);

    // The win panel over a dimmed screen.
    ui.AddImage("Dim", {{0, 0}, {1, 0.74f}, {0.5f, 0.5f}, {}, {0, 0}}, {0, 0, 0, 0.45f});
    Image* panel = ui.AddImage("Win", Centre({0, -120}, {560, 560}), kWhite, "rounded");
    Image* ribbon = ui.AddImage("Ribbon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {460, 100}}, kOrange,
                                "rounded", panel);
    Text* title = ui.AddText("Title", Stretch(), "LEVEL 7", 60, kWhite, ribbon);
    title->SetAlignment(TextAnchor::MiddleCenter);
    Outline(title, 2.5f);
    ui.AddText("Done", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-40, 70}}, "COMPLETE!", 56, kInk, panel)
        ->SetAlignment(TextAnchor::MiddleCenter);
    ui.AddImage("Coin", Centre({-90, 20}, {120, 120}), kWhite, "coin", panel);
    ui.AddText("Reward", Centre({70, 20}, {220, 100}), "+1000", 64, {0.95f, 0.62f, 0.08f, 1}, panel)
        ->SetAlignment(TextAnchor::MiddleLeft);
    Image* next =
        ui.AddImage("Next", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {330, 110}}, kGreen, "rounded", panel);
    Text* label =
        ui.AddText("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-24, 0}, {-60, 0}}, "NEXT", 56, kWhite, next);
    label->SetAlignment(TextAnchor::MiddleCenter);
    Outline(label, 2.0f);
    ui.AddImage("Arrow", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {52, 52}}, kWhite, "play", next);
    // A long message breaks into lines inside its rectangle.
    ui.AddText("Tip", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {600, 140}},
               "Chop trees, carry the logs home and build your house!", 40, kWhite)
        ->SetAlignment(TextAnchor::MiddleCenter);

    // Small print, as on a counter or a hint.
    ui.AddText("Small", {{0, 1}, {0, 1}, {0, 1}, {20, -280}, {680, 40}}, "Haptics on  4/10  1,250  Level 12",
               24, kWhite);
    ui.AddText("Smaller", {{0, 1}, {0, 1}, {0, 1}, {20, -315}, {680, 30}}, "Privacy policy  3  2  +1000", 18,
               kWhite);
    testing::Picture picture = ui.Draw();
    EXPECT_TRUE(WritePng(SamplePath("isles_ui_panels.png"), picture.width, picture.height, picture.rgba));
}

TEST(UiSampleTest, InspectorOverAPanel) {
    UiRender ui({1000, 800});
    Image* panel = ui.AddImage("Panel", Centre({0, 0}, {300, 200}), kWhite, "rounded");
    Image* bar =
        ui.AddImage("Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 30}}, kGreen, "rounded", panel);
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0.6f);
    ui.AddText("Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 60}}, "SETTINGS", 40, kInk, panel)
        ->SetAlignment(TextAnchor::MiddleCenter);
    Inspector inspector(ui.overlay);
    inspector.SetVisible(true);
    inspector.Select(bar->GetGameObject());
    testing::Picture picture;
    for (int frame = 0; frame < 3; ++frame) {
        inspector.Feed({}, 800.0f);
        picture = ui.Draw(nullptr, [&] { inspector.Draw(ui.world); });
    }
    EXPECT_TRUE(WritePng(SamplePath("isles_ui_inspector.png"), picture.width, picture.height, picture.rgba));
}

}  // namespace
}  // namespace isles
