#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiWorld.h"

namespace isles {
namespace {

using testing::ExpectRect;
using testing::Shape;
using testing::UiWorld;

struct PlacementCase {
    const char* name;
    Shape shape;
    Rect expected;
};

TEST(RectTransformTest, ScreenRectFollowsAnchorsPivotAndOffsets) {
    const PlacementCase cases[] = {
        {"centred by default", {}, {310, 590, 100, 100}},
        {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}}, {20, 1150, 200, 100}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}}, {20, 30, 680, 1220}},
        {"strip along the bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 100}}, {0, 10, 720, 100}},
        {"pivot on the right edge",
         {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {50, 80}},
         {660, 600, 50, 80}},
        {"off-centre region, corner pivot",
         {{0.25f, 0.25f}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {10, 20}},
         {185, 325, 370, 340}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld t;
        ExpectRect(t.Element("E", c.shape)->ScreenRect(), c.expected);
    }
}

TEST(RectTransformTest, NestedElementsAreLaidOutInTheirParentsRectangles) {
    UiWorld t;
    RectTransform* panel =
        t.Element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 300}});
    RectTransform* badge = t.Element("Badge", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}}, panel);
    RectTransform* inner = t.Element("Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}}, badge);
    ExpectRect(panel->ScreenRect(), {160, 590, 400, 300});
    ExpectRect(badge->ScreenRect(), {500, 830, 50, 50});
    ExpectRect(inner->ScreenRect(), {505, 835, 40, 40});

    // A scaled parent scales what is under it around its own pivot.
    panel->GetTransform()->SetLocalScale({2, 2, 1});
    ExpectRect(panel->ScreenRect(), {-40, 440, 800, 600});
    ExpectRect(badge->ScreenRect(), {640, 920, 100, 100});
}

TEST(RectTransformTest, ParentResizeKeepsChildrenAtTheirAnchors) {
    UiWorld t;
    RectTransform* panel = t.Element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    RectTransform* badge = t.Element("Badge", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}}, panel);
    RectTransform* fill = t.Element("Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, panel);

    panel->SetSizeDelta({600, 300});
    EXPECT_EQ(badge->AnchoredPosition(), Vec2(-10, -10));
    ExpectRect(badge->ScreenRect(), {600, 730, 50, 50});
    ExpectRect(fill->ScreenRect(), {60, 490, 600, 300});
    // The Transform is kept where the rectangle is, for whatever reads or moves it.
    EXPECT_NEAR(badge->GetTransform()->Position().x, 650.0f, 0.01f);
    EXPECT_NEAR(badge->GetTransform()->Position().y, 780.0f, 0.01f);
}

TEST(RectTransformTest, SetSizeKeepsStretchAnchors) {
    UiWorld t;
    RectTransform* bar = t.Element("Bar", {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {-320, 40}});
    EXPECT_EQ(bar->Size(), Vec2(400, 40));
    bar->SetSize({100, 40});
    EXPECT_EQ(bar->AnchorMax(), Vec2(1, 0));
    EXPECT_EQ(bar->SizeDelta(), Vec2(-620, 40));
    ExpectRect(bar->ScreenRect(), {0, 0, 100, 40});
}

struct ScreenCase {
    const char* name;
    Vec2 screen;
    float match;
    float scale;
    Rect topLeft;
};

TEST(RectTransformTest, PortraitLayoutScalesToTheScreen) {
    const ScreenCase cases[] = {
        {"reference screen", {720, 1280}, 0.0f, 1.0f, {20, 1150, 200, 100}},
        {"same shape, larger", {1080, 1920}, 0.0f, 1.5f, {30, 1725, 300, 150}},
        {"taller, matching the width", {1080, 2340}, 0.0f, 1.5f, {30, 2145, 300, 150}},
        {"taller, matching the height",
         {1080, 2340},
         1.0f,
         1.828125f,
         {36.5625f, 2102.34375f, 365.625f, 182.8125f}},
        {"wider, halfway", {1440, 1280}, 0.5f, std::sqrt(2.0f), {28.2843f, 1096.1522f, 282.8427f, 141.4214f}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld t(c.screen);
        t.canvas->SetMatchWidthOrHeight(c.match);
        RectTransform* e = t.Element("E", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}});
        EXPECT_NEAR(t.canvas->ScaleFactor(), c.scale, 1e-4f);
        ExpectRect(e->ScreenRect(), c.topLeft);
        // The canvas covers the screen whatever the scale.
        ExpectRect(t.canvas->GetComponent<RectTransform>()->ScreenRect(), {0, 0, c.screen.x, c.screen.y});
    }
}

// Expanding keeps the whole reference on the screen: an element near the reference's bottom edge
// stays on screens wider, taller or squarer than it, without being stretched.
TEST(RectTransformTest, ExpandingFitsTheWholeReferenceOnEveryScreenShape) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    const Case cases[] = {
        {{720, 1280}, 1.0f},    {{1080, 2340}, 1.5f}, {{1536, 2048}, 1.6f},
        {{1280, 720}, 0.5625f}, {{960, 1280}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.screen.x) + "x" + ::testing::PrintToString(c.screen.y));
        UiWorld t(c.screen);
        t.canvas->SetScreenMatch(CanvasScreenMatch::Expand);
        RectTransform* low =
            t.Element("Low", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -580}, {120, 100}});
        EXPECT_NEAR(t.canvas->ScaleFactor(), c.scale, 1e-4f);
        Rect rect = *low->ScreenRect();
        EXPECT_GE(rect.y, 0.0f);
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_LE(rect.x + rect.width, c.screen.x);
        EXPECT_NEAR(rect.width / rect.height, 1.2f, 1e-4f);
    }
}

TEST(RectTransformTest, ConstantPixelSizeUsesItsOwnScale) {
    UiWorld t;
    t.canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    t.canvas->SetConstantScaleFactor(2.0f);
    RectTransform* e = t.Element("E", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}});
    ExpectRect(e->ScreenRect(), {40, 1020, 400, 200});
}

TEST(RectTransformTest, UnusableReferenceResolutionIsReportedAndLeftUnscaled) {
    UiWorld t({1080, 1920});
    t.canvas->SetReferenceResolution({0, 1280});
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Canvas on 'Canvas': the reference resolution"));
    EXPECT_EQ(t.canvas->ScaleFactor(), 1.0f);
    ExpectRect(t.canvas->GetComponent<RectTransform>()->ScreenRect(), {0, 0, 1080, 1920});
}

TEST(RectTransformTest, ScreenChangeRefitsElementsAlreadyLaidOut) {
    UiWorld t;
    RectTransform* corner = t.Element("Corner", {{1, 0}, {1, 0}, {1, 0}, {-20, 30}, {100, 50}});
    ExpectRect(corner->ScreenRect(), {600, 30, 100, 50});
    t.events->SetScreenSize({1080, 2340});
    EXPECT_EQ(corner->AnchoredPosition(), Vec2(-20, 30));
    ExpectRect(corner->ScreenRect(), {900, 45, 150, 75});
    EXPECT_NEAR(corner->GetTransform()->Position().x, 1050.0f, 0.01f);
}

TEST(RectTransformTest, MoveThroughTheTransformBecomesTheAnchoredPosition) {
    UiWorld t;
    RectTransform* e = t.Element("E", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}});
    // Under a screen-space canvas, world positions are pixels: a tween moves elements this way.
    e->GetTransform()->SetPosition({100, 1000, 0});
    EXPECT_EQ(e->AnchoredPosition(), Vec2(100, -280));
    ExpectRect(e->ScreenRect(), {100, 900, 200, 100});
    // The moved element keeps its new place relative to its anchor when the screen changes.
    t.events->SetScreenSize({1080, 1920});
    ExpectRect(e->ScreenRect(), {150, 1350, 300, 150});
}

TEST(RectTransformTest, ReparentingKeepingWorldPlacementKeepsTheRectangle) {
    UiWorld t;
    RectTransform* panel = t.Element("Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}});
    RectTransform* item = t.Element("Item", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
    item->GetTransform()->SetParent(panel->GetTransform(), true);
    ExpectRect(item->ScreenRect(), {340, 620, 40, 40});
    // Now measured from the panel's centre, (300, 250) on the screen.
    EXPECT_EQ(item->AnchoredPosition(), Vec2(60, 390));
    item->SetAnchoredPosition3D({0, 0, 0});
    ExpectRect(item->ScreenRect(), {280, 230, 40, 40});
}

TEST(RectTransformTest, RectangleAddedUnderPlacedChildrenTakesThemIn) {
    UiWorld t;
    GameObject* panel = t.Create("Panel", t.canvas->GetTransform());
    RectTransform* corner =
        t.Element("Corner", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}}, panel->GetTransform());
    // The panel's default rectangle: 100 x 100 at the centre of the screen.
    panel->AddComponent<RectTransform>();
    ExpectRect(corner->ScreenRect(), {320, 600, 50, 50});
}

TEST(RectTransformTest, WorldSpaceCanvasIsPlacedByItsTransformAndMeasuredInItsPlane) {
    UiWorld t;
    GameObject* enemy = t.Create("Enemy");
    enemy->GetTransform()->SetPosition({3, 0, 5});
    GameObject* bar = t.Create("HealthBar", enemy->GetTransform());
    auto* canvas = bar->AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    bar->GetTransform()->SetLocalPosition({0, 2, 0});
    bar->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* barRect = bar->GetComponent<RectTransform>();
    barRect->SetSizeDelta({100, 20});
    RectTransform* fill = t.Element("Fill", {{0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, canvas);

    EXPECT_FALSE(fill->ScreenRect().has_value());
    ExpectRect(fill->CanvasRect(), {-50, -10, 50, 20});
    ExpectRect(barRect->CanvasRect(), {-50, -10, 100, 20});
    EXPECT_EQ(bar->GetTransform()->Position(), Vec3(3, 2, 5));
    Vec3 bottomLeft = fill->WorldCorners()[0];
    EXPECT_NEAR(bottomLeft.x, 2.5f, 1e-5f);
    EXPECT_NEAR(bottomLeft.y, 1.9f, 1e-5f);
    EXPECT_NEAR(bottomLeft.z, 5.0f, 1e-5f);
}

TEST(RectTransformTest, InstantiatedElementIsLaidOutLikeTheOriginal) {
    UiWorld t;
    RectTransform* panel = t.Element("Panel", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}});
    RectTransform* label = t.Element("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}}, panel);
    GameObject* copy = Instantiate(*panel->GetGameObject(), t.canvas->GetTransform());
    auto* copiedLabel = copy->GetTransform()->Find("Label")->GetGameObject()->GetComponent<RectTransform>();
    ExpectRect(copy->GetComponent<RectTransform>()->ScreenRect(), *panel->ScreenRect());
    ExpectRect(copiedLabel->ScreenRect(), *label->ScreenRect());
    // The copy is its own element: moving it leaves the original.
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({300, -300});
    ExpectRect(panel->ScreenRect(), {20, 1150, 200, 100});
}

TEST(RectTransformTest, ElementOutsideAnyCanvasHasNoScreenRect) {
    UiWorld t;
    auto* loose = t.Create("Loose")->AddComponent<RectTransform>();
    EXPECT_FALSE(loose->ScreenRect().has_value());
    EXPECT_FALSE(loose->CanvasRect().has_value());
    EXPECT_FALSE(loose->ContainsScreenPoint({0, 0}));
}

}  // namespace
}  // namespace isles
