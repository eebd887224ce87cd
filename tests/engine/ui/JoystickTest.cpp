#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// A floating joystick with the default radius (100 pixels) and dead zone (0.15 of it).
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { stick = t.Create("Joystick")->AddComponent<Joystick>(); }
    void Feed(InputEvent event) {
        Input::Of(t.world).Feed(std::move(event));
        t.Frames(1);
    }
    // Opens the stick at a point, then drags it by offset.
    void Drag(Vec2 offset) {
        Feed(InputEvent::Down(kCentre));
        Feed(InputEvent::Move(kCentre + offset));
    }

    static constexpr Vec2 kCentre{200, 300};
    TestWorld t;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, ReportsTheKnobsOffsetOverTheRadiusWithADeadZone) {
    struct Case {
        Vec2 offset;
        Vec2 value;
    };
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}},  {{0, -100}, {0, -1}}, {{300, 400}, {0.6f, 0.8f}},  // beyond the ring: on it
        {{14, 0}, {0, 0}},                                                        // inside the dead zone
        {{9, 12}, {0, 0}},  // 15 pixels: just inside too
        {{16, 0}, {0.16f, 0}},
    };
    for (const Case& c : cases) {
        Drag(c.offset);
        EXPECT_NEAR(stick->Horizontal(), c.value.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->Vertical(), c.value.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(stick->IsTouched(), c.value.x != 0.0f || c.value.y != 0.0f);
        Feed(InputEvent::Up());
    }
}

// The ring scales as the layout does: the same drag across the interface reads the same on a small
// phone, a large one and a landscape window (whose layout fits its height).
TEST_F(JoystickTest, ADragAcrossTheSameShareOfTheInterfaceReadsTheSameOnEveryScreen) {
    struct Case {
        int width;
        int height;
        float layoutScale;
    };
    const Case cases[] = {{720, 1280, 1.0f}, {360, 640, 0.5f}, {1440, 2560, 2.0f}, {1280, 720, 0.5625f}};
    for (const Case& c : cases) {
        Input::Of(t.world).SetScreenSize(c.width, c.height);
        Drag({50.0f * c.layoutScale, 0});
        EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f) << c.width << "x" << c.height;
        Feed(InputEvent::Up());
    }
}

TEST_F(JoystickTest, TheStickOpensWhereTheFingerGoesDownAndReadsZeroOnceReleased) {
    Feed(InputEvent::Down({600, 100}));
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_FALSE(stick->IsTouched());
    Feed(InputEvent::Move({600, 180}));
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);
    Feed(InputEvent::Up({600, 180}));
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_FALSE(stick->IsTouched());
    // A tap opens and closes it in the same frame.
    Input::Of(t.world).Feed(InputEvent::Down({10, 10}));
    Feed(InputEvent::Up({90, 10}));
    EXPECT_FALSE(stick->IsTouched());
}

TEST_F(JoystickTest, SnappedAxesAndOneAxisSticks) {
    stick->SetSnap(true, false);
    Drag({30, 40});
    EXPECT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_NEAR(stick->Vertical(), 0.4f, 1e-5f);
    Feed(InputEvent::Up());
    stick->SetSnap(false, false);
    stick->SetAxes(JoystickAxes::Horizontal);
    Drag({30, 40});
    EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-5f);
    EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, AHiddenStickReadsZero) {
    Drag({100, 0});
    ASSERT_TRUE(stick->IsTouched());
    stick->GetGameObject()->SetActive(false);
    t.Frames(1);
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_FALSE(stick->IsHeld());
}

}  // namespace
}  // namespace isles
