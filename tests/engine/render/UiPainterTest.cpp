#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextEffect.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiIcons.h"
#include "tests/engine/render/UiRender.h"

namespace isles {
namespace {

using testing::Picture;
using testing::Rgba;
using testing::Shape;
using testing::UiRender;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Rgba kRedPixel{255, 0, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};

// An element placed by its bottom-left corner from the canvas's bottom-left corner.
Shape At(Rect r) {
    return {{0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height}};
}

// A render whose canvas maps one unit to one pixel.
struct PixelRender : UiRender {
    PixelRender() {
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        canvas->SetConstantScaleFactor(1.0f);
    }
};

bool IsBackground(Rgba p) {
    return testing::Near(p, UiRender::kBackground, 2);
}

TEST(UiPainterTest, ImageFillsItsRectangleAtEveryScreenSize) {
    // Authored for 720 x 1280 and scaled with the screen's width: a rectangle near the bottom-left
    // shows there, not mirrored to the top.
    for (Vec2 screen : {Vec2{720, 1280}, Vec2{360, 640}}) {
        SCOPED_TRACE(screen.x);
        UiRender ui(screen);
        ui.AddImage("Box", At({100, 200, 200, 100}), kRed);
        Picture picture = ui.Draw();
        float s = screen.x / 720.0f;
        Rect expected{100 * s, 200 * s, 200 * s, 100 * s};
        EXPECT_TRUE(testing::Near(picture.At(expected.Center()), kRedPixel));
        EXPECT_TRUE(testing::Near(picture.At(int(expected.x) + 1, int(expected.y) + 1), kRedPixel));
        EXPECT_TRUE(IsBackground(picture.At(int(expected.x) - 2, int(expected.Center().y))));
        EXPECT_TRUE(
            IsBackground(picture.At(int(expected.Center().x), int(expected.y + expected.height) + 2)));
        int red = picture.Count({0, 0, screen.x, screen.y}, [](Rgba p) { return p.r > 128 && p.g < 128; });
        EXPECT_NEAR(red, expected.width * expected.height, 2 * (expected.width + expected.height));
    }
}

TEST(UiPainterTest, TurnedElementIsDrawnTurned) {
    PixelRender ui;
    Shape shape{{0, 0}, {0, 0}, {0.5f, 0.5f}, {180, 320}, {200, 40}};
    ui.AddImage("Bar", shape, kRed)->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    Picture picture = ui.Draw();
    // The centre stays; the long side now runs up and down.
    Vec2 centre{180, 320};
    EXPECT_TRUE(testing::Near(picture.At(centre + Vec2{0, 80}), kRedPixel));
    EXPECT_TRUE(testing::Near(picture.At(centre - Vec2{0, 80}), kRedPixel));
    EXPECT_TRUE(IsBackground(picture.At(centre + Vec2{60, 0})));
}

TEST(UiPainterTest, TextLeavesDarkPixelsWhereItsAlignmentPutsIt) {
    struct Case {
        TextAnchor alignment;
        // Which part of the rectangle holds the text: 0 left/bottom, 1 right/top.
        int column, row;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 1},
        {TextAnchor::MiddleCenter, -1, -1},
        {TextAnchor::LowerRight, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        PixelRender ui;
        const Rect box{20, 200, 320, 200};
        ui.AddImage("Paper", At(box), Color::White());
        ui.AddText("Label", At(box), "Hi", 48, Color::Black())->SetAlignment(c.alignment);
        Picture picture = ui.Draw();
        auto dark = [](Rgba p) { return p.r < 100 && p.g < 100 && p.b < 100; };
        EXPECT_GT(picture.Count(box, dark), 200);
        Rect left{box.x, box.y, box.width / 3, box.height},
            right{box.x + 2 * box.width / 3, box.y, box.width / 3, box.height};
        Rect bottom{box.x, box.y, box.width, box.height / 3},
            top{box.x, box.y + 2 * box.height / 3, box.width, box.height / 3};
        if (c.column >= 0) {
            EXPECT_EQ(picture.Count(c.column == 0 ? right : left, dark), 0);
            EXPECT_EQ(picture.Count(c.row == 0 ? top : bottom, dark), 0);
        } else {
            EXPECT_EQ(picture.Count(left, dark) + picture.Count(right, dark), 0);
            EXPECT_EQ(picture.Count(top, dark) + picture.Count(bottom, dark), 0);
        }
    }
}

TEST(UiPainterTest, LongTextBreaksIntoLinesAndTextScalesWithTheCanvas) {
    // One word per line in a narrow box: the text reaches down the box rather than across.
    UiRender ui;  // 360 x 640 for a 720 x 1280 layout: half size.
    const Rect box{40, 300, 260, 600};
    ui.AddImage("Paper", At(box), Color::White());
    ui.AddText("Label", At(box), "ONE TWO SIX", 80, Color::Black())->SetAlignment(TextAnchor::UpperLeft);
    Picture picture = ui.Draw();
    auto dark = [](Rgba p) { return p.r < 100; };
    // Three lines of 40 pixels from the box's top (at 450 on screen) down to about 330.
    EXPECT_GT(picture.Count({20, 410, 130, 40}, dark), 50) << "first line";
    EXPECT_GT(picture.Count({20, 330, 130, 40}, dark), 50) << "third line";
    EXPECT_EQ(picture.Count({20, 150, 130, 170}, dark), 0) << "nothing below the third line";
    EXPECT_EQ(picture.Count({110, 410, 40, 40}, dark), 0) << "the second word is not on the first line";
}

TEST(UiPainterTest, OutlineEffectDarkensAroundTheText) {
    const Rect box{20, 200, 320, 200};
    auto darkPixels = [&](bool outlined) {
        PixelRender ui;
        ui.AddImage("Paper", At(box), Color::White());
        Text* text = ui.AddText("Label", At(box), "Hi", 64, Color::White());
        text->SetAlignment(TextAnchor::MiddleCenter);
        if (outlined) {
            text->GetGameObject()->AddComponent<TextEffect>();
        }
        return ui.Draw().Count(box, [](Rgba p) { return p.r < 200; });
    };
    EXPECT_EQ(darkPixels(false), 0) << "white text on white paper";
    EXPECT_GT(darkPixels(true), 100);
}

TEST(UiPainterTest, HiddenElementsDrawNothing) {
    struct Case {
        const char* name;
        void (*hide)(GameObject& panel, GameObject& box);
        // True when what is hidden is the box's branch, so that a text below it is hidden too.
        bool branch = true;
    };
    const Case cases[] = {
        {"canvas group at alpha 0 above",
         [](GameObject& panel, GameObject&) { panel.AddComponent<CanvasGroup>()->SetAlpha(0.0f); }},
        {"inactive object above", [](GameObject& panel, GameObject&) { panel.SetActive(false); }},
        {"inactive object", [](GameObject&, GameObject& box) { box.SetActive(false); }},
        {"disabled image", [](GameObject&, GameObject& box) { box.GetComponent<Image>()->SetEnabled(false); },
         false},
        {"disabled nested canvas above",
         [](GameObject& panel, GameObject&) { panel.AddComponent<Canvas>()->SetEnabled(false); }},
        {"fill amount 0",
         [](GameObject&, GameObject& box) {
             box.GetComponent<Image>()->SetType(ImageType::Filled);
             box.GetComponent<Image>()->SetFillAmount(0.0f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelRender ui;
        RectTransform* panel = ui.Element("Panel", At({0, 0, 360, 640}));
        Image* box = ui.AddImage("Box", At({50, 50, 100, 100}), kRed, "", panel);
        if (c.branch) {
            ui.AddText("Label", At({0, 0, 100, 100}), "Hi", 40, kRed, box);
        }
        c.hide(*panel->GetGameObject(), *box->GetGameObject());
        Picture picture = ui.Draw();
        EXPECT_EQ(picture.Count({0, 0, 360, 640}, [](Rgba p) { return !IsBackground(p); }), 0);
    }
}

TEST(UiPainterTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    struct Case {
        float panel, row;
        bool rowIgnoresParents;
        float shown;
    };
    const Case cases[] = {{1.0f, 1.0f, false, 1.0f},
                          {0.5f, 1.0f, false, 0.5f},
                          {0.5f, 0.5f, false, 0.25f},
                          {0.5f, 0.5f, true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        PixelRender ui;
        RectTransform* panel = ui.Element("Panel", At({0, 0, 360, 640}));
        RectTransform* row = ui.Element("Row", At({0, 0, 360, 640}), panel);
        panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(c.panel);
        auto* rowGroup = row->GetGameObject()->AddComponent<CanvasGroup>();
        rowGroup->SetAlpha(c.row);
        rowGroup->SetIgnoreParentGroups(c.rowIgnoresParents);
        ui.AddImage("Box", At({50, 50, 100, 100}), Color::White(), "", row);
        Rgba p = ui.Draw().At(100, 100);
        float background = UiRender::kBackground.r;
        EXPECT_NEAR(p.r, background + (255 - background) * c.shown, 3);
    }
}

TEST(UiPainterTest, FilledImagesCoverTheirPart) {
    struct Case {
        FillMethod method;
        float amount;
        // Filled or not at the middle of the left, right, bottom and top halves... of the
        // quadrants: top-left, top-right, bottom-left, bottom-right.
        bool quadrants[4];
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.25f, {true, false, true, false}},
        {FillMethod::Horizontal, 0.75f, {true, true, true, true}},
        {FillMethod::Vertical, 0.25f, {false, false, true, true}},
        // Clockwise from the top: a quarter turn is the top-right quadrant.
        {FillMethod::Radial, 0.25f, {false, true, false, false}},
        {FillMethod::Radial, 0.5f, {false, true, false, true}},
        {FillMethod::Radial, 0.75f, {false, true, true, true}},
        {FillMethod::Radial, 1.0f, {true, true, true, true}},
    };
    const Rect box{80, 200, 200, 200};
    // Points well inside each quadrant (for the horizontal 0.75 fill, inside the filled part).
    const Vec2 points[4] = {{110, 350}, {205, 350}, {110, 225}, {205, 225}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(c.method)) + " " +
                     ::testing::PrintToString(c.amount));
        PixelRender ui;
        Image* image = ui.AddImage("Fill", At(box), kRed);
        image->SetType(ImageType::Filled);
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        Picture picture = ui.Draw();
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(testing::Near(picture.At(points[q]), kRedPixel), c.quadrants[q]) << "quadrant " << q;
        }
    }
    // The edge of a horizontal fill lies at its amount of the width.
    PixelRender ui;
    Image* image = ui.AddImage("Fill", At(box), kRed);
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.4f);
    Picture picture = ui.Draw();
    EXPECT_TRUE(testing::Near(picture.At(int(box.x + 0.4f * box.width) - 2, 300), kRedPixel));
    EXPECT_TRUE(IsBackground(picture.At(int(box.x + 0.4f * box.width) + 2, 300)));
}

TEST(UiPainterTest, WorldSpaceCanvasIsDrawnWhereItProjectsAndNotBehindTheCamera) {
    // A camera at the origin looking along +z over the whole 360 x 640 picture.
    Mat4 view = Mat4::View({0, 0, 0}, Quat::Identity());
    Mat4 projection = Mat4::Perspective(60.0f, 360.0f / 640.0f, 0.1f, 100.0f);
    SceneView camera = SceneView::Of(view, projection, {0, 0, 360, 640});

    struct Case {
        Vec3 position;
        bool seen;
    };
    const Case cases[] = {{{0, 0, 5}, true}, {{1, 1, 5}, true}, {{0, 0, 10}, true}, {{0, 0, -5}, false}};
    float widthAt5 = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.position));
        PixelRender ui;
        Canvas* world = ui.AddCanvas("Bar");
        world->SetRenderMode(CanvasRenderMode::WorldSpace);
        world->GetComponent<RectTransform>()->SetSizeDelta({100, 20});
        world->GetTransform()->SetPosition(c.position);
        world->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        ui.AddImage("Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, kRed, "", world);
        Picture picture = ui.Draw(&camera);
        auto red = [](Rgba p) { return p.r > 128 && p.g < 100; };
        int drawn = picture.Count({0, 0, 360, 640}, red);
        if (!c.seen) {
            EXPECT_EQ(drawn, 0);
            continue;
        }
        auto projected = camera.Project(c.position);
        ASSERT_TRUE(projected);
        EXPECT_TRUE(red(picture.At(projected->pixel))) << "drawn round where its centre projects";
        int row = int(projected->pixel.y);
        int width = picture.Count({0, float(row), 360, 1}, red);
        if (c.position.z == 5 && c.position.x == 0) {
            widthAt5 = float(width);
        } else if (c.position.z == 10) {
            EXPECT_NEAR(float(width), widthAt5 / 2, 2) << "twice as far, half as wide; " << widthAt5;
        }
    }
    EXPECT_GT(widthAt5, 20.0f);
}

TEST(UiPainterTest, DrawOrderFollowsSortingOrderAndHierarchy) {
    PixelRender ui;
    // Later siblings are in front.
    ui.AddImage("Back", At({20, 20, 100, 100}), kRed);
    ui.AddImage("Front", At({70, 20, 100, 100}), kBlue);
    // A canvas of a higher order is in front although it comes first in the scene.
    Canvas* top = ui.AddCanvas("Top", 5);
    top->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    Canvas* bottom = ui.AddCanvas("Bottom", 1);
    bottom->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    ui.scene().FindObject("Top")->GetTransform()->SetSiblingIndex(0);
    ui.AddImage("High", At({20, 300, 100, 100}), kRed, "", top);
    ui.AddImage("Low", At({70, 300, 100, 100}), kBlue, "", bottom);
    // A world-space canvas is behind every screen-space one.
    Mat4 view = Mat4::View({0, 0, 0}, Quat::Identity());
    SceneView camera =
        SceneView::Of(view, Mat4::Perspective(60.0f, 360.0f / 640.0f, 0.1f, 100.0f), {0, 0, 360, 640});
    Canvas* world = ui.AddCanvas("World", 100);
    world->SetRenderMode(CanvasRenderMode::WorldSpace);
    world->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    world->GetTransform()->SetPosition({0, 0, 1});
    ui.AddImage("Wall", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, kBlue, "", world);
    ui.AddImage("OverWall", At({200, 500, 60, 60}), kRed);

    Picture picture = ui.Draw(&camera);
    EXPECT_TRUE(testing::Near(picture.At(95, 70), kBluePixel));
    EXPECT_TRUE(testing::Near(picture.At(95, 350), kRedPixel));
    EXPECT_TRUE(testing::Near(picture.At(230, 530), kRedPixel));
    EXPECT_TRUE(testing::Near(picture.At(300, 100), kBluePixel)) << "the world canvas fills the view";
}

TEST(UiPainterTest, EveryPictureDrawsInsideItsBox) {
    for (const char* sprite : {"coin", "wood", "stone", "coal", "hand", "heart", "gear", "play"}) {
        SCOPED_TRACE(sprite);
        EXPECT_TRUE(IsIcon(sprite));
        PixelRender ui;
        // A wide rectangle: the picture keeps its proportions in the middle square.
        ui.AddImage("Icon", At({60, 100, 160, 80}), Color::White(), sprite);
        Picture picture = ui.Draw();
        auto drawn = [](Rgba p) { return !IsBackground(p); };
        const Rect square{100, 100, 80, 80};
        EXPECT_GT(picture.Count(square, drawn), 80 * 80 / 8);
        int all = picture.Count({0, 0, 360, 640}, drawn);
        EXPECT_EQ(all,
                  picture.Count({square.x - 1, square.y - 1, square.width + 2, square.height + 2}, drawn));
    }
    EXPECT_FALSE(IsIcon("rounded"));
}

TEST(UiPainterTest, UnknownSpriteIsAPlainRectangleReportedOnce) {
    PixelRender ui;
    ui.AddImage("Odd", At({50, 50, 100, 100}), kRed, "sparkles");
    EXPECT_TRUE(testing::Near(ui.Draw().At(52, 52), kRedPixel));
    ui.Draw();
    EXPECT_EQ(ui.log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(ui.log.Contains(LogLevel::Warning, "sparkles"));
}

// Fills its element's rectangle, as a component drawing its own shapes would.
class Swatch final : public Component, public UiDrawable {
public:
    void DrawUi(const UiDrawContext& context) override {
        ++calls;
        context.pen.FillRect(context.rect, kBlue);
        if (context.screenPen) {
            context.screenPen->FillCircle(point, 10, kRed);
        }
    }
    int calls = 0;
    Vec2 point{300, 600};
};

TEST(UiPainterTest, DrawableComponentsDrawInHierarchyOrder) {
    PixelRender ui;
    RectTransform* panel = ui.Element("Panel", At({50, 50, 100, 100}));
    auto* swatch = panel->GetGameObject()->AddComponent<Swatch>();
    ui.AddImage("OnTop", At({0, 0, 50, 100}), kRed, "", panel);
    Picture picture = ui.Draw();
    EXPECT_EQ(swatch->calls, 1);
    EXPECT_TRUE(testing::Near(picture.At(75, 100), kRedPixel)) << "the child image is in front";
    EXPECT_TRUE(testing::Near(picture.At(125, 100), kBluePixel));
    EXPECT_TRUE(testing::Near(picture.At(300, 600), kRedPixel)) << "screen pixels from the bottom-left";

    swatch->SetEnabled(false);
    picture = ui.Draw();
    EXPECT_EQ(swatch->calls, 1);
    EXPECT_TRUE(IsBackground(picture.At(125, 100)));
}

}  // namespace
}  // namespace isles
