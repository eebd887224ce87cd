#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Plays a timeline given as JSON text; the test fails when it does not parse.
    void Play(const std::string& text) {
        Result<InputScript> script = InputScript::Parse(nlohmann::json::parse(text), "test");
        ASSERT_TRUE(script) << script.Message();
        input.Play(std::move(script).Value());
    }
    // Runs frames up to and including frame number `frame` (frame n ends at n/60 s).
    void RunTo(int frame) { test.Frames(frame - static_cast<int>(test.world.GetTime().frameCount)); }

    testing::TestWorld test;
    Input& input = Input::Of(test.world);
};

TEST_F(InputTest, AnEventAppliesAtTheFirstFrameAtOrAfterItsTime) {
    Play(R"({"events": [{"t": 1.0, "pointer": "down", "x": 360, "y": 400},
                        {"t": 1.005, "pointer": "up"}]})");
    RunTo(59);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.PointerHeld());
    RunTo(60);  // exactly 1.0 s
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerReleased());
    EXPECT_EQ(input.PointerPosition(), Vec2(360, 400));
    RunTo(61);  // the release at 1.005 s falls between frames 60 and 61
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.PointerReleased());
    RunTo(62);
    EXPECT_FALSE(input.PointerReleased());
    EXPECT_TRUE(input.ScriptFinished());
}

TEST_F(InputTest, DownAndUpInsideOneFrameReadAsBothDownAndReleased) {
    // A tap, and a press and release that both fall between frames 60 and 61.
    Play(R"({"events": [{"t": 0.5, "tap": [100, 200]},
                        {"t": 1.001, "pointer": "down", "x": 300, "y": 310},
                        {"t": 1.01, "pointer": "up", "x": 305, "y": 315}]})");
    for (int frame : {30, 61}) {
        RunTo(frame);
        EXPECT_TRUE(input.PointerDown()) << frame;
        EXPECT_TRUE(input.PointerReleased()) << frame;
        EXPECT_FALSE(input.PointerHeld()) << frame;
        RunTo(frame + 1);
        EXPECT_FALSE(input.PointerDown()) << frame;
        EXPECT_FALSE(input.PointerReleased()) << frame;
    }
    EXPECT_EQ(input.PointerPosition(), Vec2(305, 315));
}

TEST_F(InputTest, MovesWhileHeldUpdateThePositionOnly) {
    Play(R"({"events": [{"t": 0.1, "pointer": "down", "x": 360, "y": 400},
                        {"t": 0.2, "pointer": "move", "x": 460, "y": 400},
                        {"t": 0.3, "pointer": "up"}]})");
    RunTo(6);
    EXPECT_TRUE(input.PointerDown());
    RunTo(12);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerReleased());
    EXPECT_EQ(input.PointerPosition(), Vec2(460, 400));
    RunTo(18);
    EXPECT_TRUE(input.PointerReleased());
    // A release without a position leaves the pointer where it last was.
    EXPECT_EQ(input.PointerPosition(), Vec2(460, 400));
}

// A script played on a screen of another size (a picture of any shape) keeps its positions in
// proportion; a release without a position keeps the last one as it is.
TEST_F(InputTest, OnAnotherScreenTheScriptsPositionsAreCarriedOverInProportion) {
    struct Case {
        const char* script;
        int width;
        int height;
        Vec2 down;
    };
    const Case cases[] = {
        {R"({"events": [{"t": 0.1, "pointer": "down", "x": 360, "y": 640}, {"t": 0.2, "pointer": "up"}]})",
         1280,
         720,
         {640, 360}},
        {R"({"screen": [100, 200], "events": [{"t": 0.1, "pointer": "down", "x": 25, "y": 50},
                                              {"t": 0.2, "pointer": "up"}]})",
         1000,
         4000,
         {250, 1000}},
        {R"({"screen": [100, 200], "events": [{"t": 0.1, "pointer": "down", "x": 25, "y": 50},
                                              {"t": 0.2, "pointer": "up"}]})",
         100,
         200,
         {25, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        testing::TestWorld world;
        Input& on = Input::Of(world.world);
        Result<InputScript> script = InputScript::Parse(nlohmann::json::parse(c.script), "test");
        ASSERT_TRUE(script) << script.Message();
        on.Play(std::move(script).Value());
        on.SetScreenSize(c.width, c.height);
        world.Frames(6);
        EXPECT_TRUE(on.PointerDown());
        EXPECT_EQ(on.PointerPosition(), c.down);
        world.Frames(6);
        EXPECT_TRUE(on.PointerReleased());
        EXPECT_EQ(on.PointerPosition(), c.down);
    }
}

// On a screen of another shape the interface is drawn at the scale that fits it whole (1.5 on
// 1080x2340 for a 720x1280 layout): a press lands in proportion, the drag from it is scaled
// alike on both axes, so the joystick reads the same direction and length.
TEST_F(InputTest, OnAnotherShapeADragKeepsItsLengthInTheInterfacesUnits) {
    Play(R"({"screen": [720, 1280], "events": [{"t": 0.1, "pointer": "down", "x": 360, "y": 400},
        {"t": 0.2, "pointer": "move", "x": 360, "y": 500}, {"t": 0.3, "pointer": "up", "x": 260, "y": 500},
        {"t": 0.4, "pointer": "down", "x": 360, "y": 400}, {"t": 0.5, "pointer": "up"},
        {"t": 0.6, "pointer": "move", "x": 360, "y": 500}]})");
    input.SetScreenSize(1080, 2340);
    RunTo(6);
    EXPECT_EQ(input.PointerPosition(), Vec2(540, 731.25f));
    RunTo(12);
    EXPECT_EQ(input.PointerPosition(), Vec2(540, 881.25f));
    RunTo(18);
    EXPECT_EQ(input.PointerPosition(), Vec2(390, 881.25f));
    // A new press starts from its own place; with the finger up, positions go in proportion.
    RunTo(24);
    EXPECT_EQ(input.PointerPosition(), Vec2(540, 731.25f));
    RunTo(36);
    EXPECT_EQ(input.PointerPosition(), Vec2(540, 914.0625f));
}

TEST_F(InputTest, KeysArePressedHeldAndReleasedByNameWithoutRegardToCase) {
    Play(R"({"events": [{"t": 0.1, "key": "K"},
                        {"t": 0.2, "key": "space", "action": "down"},
                        {"t": 0.3, "key": "Space", "action": "up"}]})");
    RunTo(6);
    EXPECT_TRUE(input.KeyDown("K"));
    EXPECT_TRUE(input.KeyDown("k"));
    EXPECT_TRUE(input.KeyReleased("K"));
    EXPECT_FALSE(input.KeyHeld("K"));
    EXPECT_FALSE(input.KeyDown("J"));
    RunTo(12);
    EXPECT_FALSE(input.KeyDown("K"));
    EXPECT_TRUE(input.KeyDown("Space"));
    EXPECT_TRUE(input.KeyHeld("Space"));
    RunTo(13);
    EXPECT_FALSE(input.KeyDown("Space"));
    EXPECT_TRUE(input.KeyHeld("SPACE"));
    RunTo(18);
    EXPECT_FALSE(input.KeyHeld("Space"));
    EXPECT_TRUE(input.KeyReleased("Space"));
}

TEST_F(InputTest, FedEventsWaitForTheNextInputStep) {
    test.Frames(1);
    input.Feed(InputEvent::Down({10, 20}));
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.PointerHeld());
    test.Frames(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 20));
    // A second press while held is no new press.
    input.Feed(InputEvent::Down({30, 40}));
    test.Frames(1);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
}

TEST_F(InputTest, GameCodeReadsTheCurrentWorldsInput) {
    Play(R"({"screen": [1080, 1920], "events": [{"t": 0.0, "pointer": "down", "x": 5, "y": 6}]})");
    test.Frames(1);
    EXPECT_EQ(&Input::Current(), &input);
    EXPECT_TRUE(Input::Current().PointerDown());
    EXPECT_EQ(Input::Current().ScreenSize(), Vec2(1080, 1920));
}

TEST(InputWithoutSystemTest, ReadsAsIdleWithTheDefaultScreen) {
    testing::TestWorld test;
    const Input& input = Input::Current();
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.ScreenWidth(), Input::kDefaultScreenWidth);
    EXPECT_EQ(input.ScreenHeight(), Input::kDefaultScreenHeight);
}

TEST_F(InputTest, ScreenSizesBelowOnePixelAreRefused) {
    input.SetScreenSize(0, 100);
    EXPECT_TRUE(test.log.Contains(LogLevel::Error, "Screen size 0x100 refused"));
    EXPECT_EQ(input.ScreenWidth(), Input::kDefaultScreenWidth);
}

}  // namespace
}  // namespace isles
