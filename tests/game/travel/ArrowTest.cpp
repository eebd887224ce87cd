/*
 * Checks aiming by slider: a prepared shot shows the bar and starts an arrow swinging between its
 * ends, and a tap turns the arrow's place into the shot's value. Signals go in through the probe,
 * taps as pointer events, and the shot is read back from the recorded signals. A tap needs both a
 * started level and a running slide to fire.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/signals/OnStartLevel.h"
#include "game/travel/Arrow.h"
#include "game/travel/EvaluateSlider.h"
#include "game/travel/ShootByCannon.h"
#include "tests/game/player/PlayerScene.h"
#include "tests/support/MathExpect.h"

namespace isles {
namespace {

using testing::VecNear;

// The aiming slider of the cannon fixture: a bar with its low and high ends 400 pixels apart.
class ArrowTest : public testing::PlayerScene {
protected:
    void SetUp() override {
        Load("Cannon.json");
        arrow = t.scene().FindObjectOfType<Arrow>();
        ASSERT_NE(arrow, nullptr);
        image = arrow->GetComponent<Image>();
        zone = t.scene().FindObject("Canvas/Slider")->GetComponent<Image>();
        low = t.scene().FindObject("Canvas/Slider/Low")->GetTransform()->Position();
        high = t.scene().FindObject("Canvas/Slider/High")->GetTransform()->Position();
    }

    void StartLevel() { probe->Fire(OnStartLevel{}); }
    void Prepare() { probe->Fire(EvaluateSlider(ShootByCannon(player, {}, {0, 20, 30}, 2.0f), player)); }
    // A tap away from everything else on the screen.
    void Tap() {
        // Press and release get a frame each, so a Tap moves time on by two frames.
        input().Feed(InputEvent::Down({600, 1100}));
        t.Frames(1);
        input().Feed(InputEvent::Up({600, 1100}));
        t.Frames(1);
    }
    std::vector<nlohmann::json> Shots() const { return Fired("ShootWithSliderValue"); }
    Vec3 ArrowPosition() const { return arrow->GetTransform()->Position(); }
    // Arrow and bar are checked together; with just one of them enabled, both Shown and Hidden are
    // false.
    bool Shown() const { return image->Enabled() && zone->Enabled(); }
    bool Hidden() const { return !image->Enabled() && !zone->Enabled(); }

    Arrow* arrow = nullptr;
    Image* image = nullptr;
    Image* zone = nullptr;
    Vec3 low;
    Vec3 high;
};

TEST_F(ArrowTest, TheBarIsHiddenUntilAShotIsPreparedThenTheArrowSlidesBothWays) {
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(arrow->Sliding());
    Prepare();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(VecNear(ArrowPosition(), low));
    t.Seconds(0.5f);
    EXPECT_TRUE(VecNear(ArrowPosition(), (low + high) / 2.0f, 1.0f));
    EXPECT_EQ(arrow->Direction(), 1);
    // One way takes 1 s. At 1.25 s in total the arrow has turned and come a quarter of the way
    // down; at 2 s it is back at the low end.
    t.Seconds(0.75f);
    EXPECT_EQ(arrow->Direction(), -1);
    EXPECT_TRUE(VecNear(ArrowPosition(), high + (low - high) * 0.25f, 1.0f));
    t.Seconds(0.75f);
    EXPECT_TRUE(VecNear(ArrowPosition(), low, 1.0f));
    t.Seconds(0.25f);
    EXPECT_EQ(arrow->Direction(), 1);
    EXPECT_TRUE(VecNear(ArrowPosition(), low + (high - low) * 0.25f, 1.0f));
}

TEST_F(ArrowTest, TheTapGivesTheArrowsPlaceAlongTheBarAndAtLeastTheMinimum) {
    StartLevel();
    struct Case {
        const char* what;
        float seconds;
        float value;
    };
    // The value rises from 0 to 1 in the first second and falls back in the next: 1.5 s gives 0.5.
    // At 1.9 s the place is 0.1, which is raised to the minimum of 0.4.
    const Case cases[] = {
        {"0.75 s into the move up", 0.75f, 0.75f},     {"0.5 s into the move down", 1.5f, 0.5f},
        {"0.25 s into the move up", 0.25f, 0.4f},      {"0.9 s into the move down", 1.9f, 0.4f},
        {"0.5 s into the second move up", 2.5f, 0.5f}, {"0.95 s into the move up", 0.95f, 0.95f},
    };
    for (const Case& c : cases) {
        fired.clear();
        Prepare();
        t.Seconds(c.seconds);
        Tap();
        ASSERT_EQ(Shots().size(), 1u) << c.what;
        // The tap is read in the frame after the wait: one frame's tolerance.
        EXPECT_NEAR(Shots()[0]["value"].get<float>(), c.value, 0.02f) << c.what;
        EXPECT_GE(Shots()[0]["value"].get<float>(), Arrow::kMinimumValue) << c.what;
        EXPECT_FALSE(arrow->Sliding()) << c.what;
        EXPECT_TRUE(Hidden()) << c.what;
    }
}

TEST_F(ArrowTest, TheShotCarriesTheAimedRecordAndTheArrowFreezesWhereItStood) {
    StartLevel();
    Prepare();
    t.Seconds(0.6f);
    Tap();
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Shots()[0]["player"], true);
    EXPECT_EQ(Shots()[0]["data"]["_force"], nlohmann::json::array({0, 20, 30}));
    EXPECT_EQ(Shots()[0]["data"]["_shootDuration"], 2.0f);
    Vec3 stopped = ArrowPosition();
    // At 0.6 of 400 pixels the arrow stands about 240 along, so it froze in mid-bar and did not
    // jump back to the start.
    EXPECT_GT(stopped.x, low.x + 100.0f);
    t.Seconds(1.0f);
    EXPECT_EQ(ArrowPosition(), stopped);
}

TEST_F(ArrowTest, TapsCountOnlyAfterTheLevelStartedAndWhileTheArrowSlides) {
    Prepare();
    t.Seconds(0.3f);
    Tap();
    EXPECT_TRUE(Shots().empty());
    EXPECT_TRUE(arrow->Sliding());
    EXPECT_TRUE(Shown());

    // The slide from before is still running, so the same tap now fires without another Prepare.
    StartLevel();
    Tap();
    EXPECT_EQ(Shots().size(), 1u);
    fired.clear();
    // No slide runs any more: taps do nothing.
    Tap();
    t.Seconds(0.5f);
    Tap();
    EXPECT_TRUE(Shots().empty());
}

TEST_F(ArrowTest, APreparedShotWhileTheArrowSlidesRestartsTheSlide) {
    StartLevel();
    Prepare();
    t.Seconds(0.7f);
    Prepare();
    EXPECT_TRUE(VecNear(ArrowPosition(), low));
    // Without the restart the slide would be at 1.2 s, on its way down at 0.8; from the low end it
    // is at 0.5.
    t.Seconds(0.5f);
    Tap();
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_NEAR(Shots()[0]["value"].get<float>(), 0.5f, 0.02f);
}

TEST_F(ArrowTest, StoppingTheArrowLeavesEveryOtherMotionRunning) {
    StartLevel();
    Prepare();
    GameObject* crate = t.Create("Crate");
    int completed = 0;
    // The crate's move ends at 1 s, after the tap at 0.5 s; stopping more than the arrow's own
    // motion would leave completed at 0.
    Tweens::Move(crate->GetTransform(), {0, 0, 10}, 1.0f).OnComplete([&completed] { ++completed; });
    t.Seconds(0.5f);
    Tap();
    ASSERT_EQ(Shots().size(), 1u);
    t.Seconds(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(VecNear(crate->GetTransform()->Position(), {0, 0, 10}));
}

}  // namespace
}  // namespace isles
