#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Text.h"
#include "framework/utils/FPSDisplay.h"
#include "tests/support/UiWorld.h"

namespace isles {
namespace {

using testing::ExpectRect;
using testing::TestWorld;
using testing::UiWorld;

TEST(FPSDisplayTest, ApproachesTheFrameTimeByATenthEachFrame) {
    UiWorld t;
    auto* display = t.Create("FPS", t.canvas->GetTransform())->AddComponent<FPSDisplay>();
    EXPECT_EQ(display->deltaTime, 0.0f);
    for (int frame = 1; frame <= 5; ++frame) {
        t.Frames(1);
        EXPECT_NEAR(display->deltaTime, (1.0f - std::pow(0.9f, frame)) * TestWorld::kFrame, 1e-7f) << frame;
    }
    // Real time, not game time: a paused game still measures its frames.
    t.world.GetTime().timeScale = 0.0f;
    float before = display->deltaTime;
    t.Frames(1);
    EXPECT_NEAR(display->deltaTime, before + (TestWorld::kFrame - before) * 0.1f, 1e-7f);
}

TEST(FPSDisplayTest, ShowsItsReadoutInAStripAlongTheTop) {
    struct Case {
        Vec2 screen;
        int fontSize;
        Rect strip;
    };
    // The strip is 2% of the screen's height in whole pixels; the font size is in canvas units.
    const Case cases[] = {
        {{720, 1280}, 25, {0, 1255, 720, 25}},
        {{1080, 1920}, 25, {0, 1882, 1080, 38}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.y);
        UiWorld t(c.screen);
        auto* display = t.Create("FPS", t.canvas->GetTransform())->AddComponent<FPSDisplay>();
        t.Frames(3);
        auto* text = display->GetComponent<Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), display->Label());
        EXPECT_EQ(text->FontSize(), c.fontSize);
        EXPECT_EQ(text->GetColor(), Color(0, 0, 0.5f, 1));
        EXPECT_EQ(text->Alignment(), TextAnchor::UpperLeft);
        ExpectRect(display->GetComponent<RectTransform>()->ScreenRect(), c.strip);
    }
}

TEST(FPSDisplayTest, LabelGivesMillisecondsAndFramesPerSecond) {
    FPSDisplay display;
    display.deltaTime = 1.0f / 60.0f;
    EXPECT_EQ(display.Label(), "16.7 ms (60 fps)");
    display.deltaTime = 0.0125f;
    EXPECT_EQ(display.Label(), "12.5 ms (80 fps)");
}

}  // namespace
}  // namespace isles
