#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

// What the frame's code can read of the input, as one comparable line.
std::string Sampled(const Input& input) {
    std::ostringstream line;
    line << input.PointerDown() << input.PointerHeld() << input.PointerReleased() << " "
         << input.PointerPosition().x << "," << input.PointerPosition().y << " K" << input.KeyDown("K")
         << input.KeyHeld("K") << input.KeyReleased("K");
    return line.str();
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InputRecorderTest : public ::testing::Test {
protected:
    // Starts recording the world's input to a file on a width x height screen.
    void Record(int width = 720, int height = 1280) {
        input.SetScreenSize(width, height);
        std::string error;
        auto recorder = InputRecorder::Open(file, width, height, {{"seed", 7}, {"level", 1}}, error);
        ASSERT_TRUE(recorder) << error;
        input.Record(std::move(recorder));
    }

    testing::TempFolder folder;
    std::filesystem::path file = folder / "recording.json";
    testing::TestWorld test;
    Input& input = Input::Of(test.world);
};

// Everything a window can hand in, the odd sequences included: a second press while the pointer
// is held (a second finger, the mouse beside a touch), a release without a position, a release
// while up, a key released that was never down and one pressed twice.
TEST_F(InputRecorderTest, PlayingTheRecordingBackGivesEveryFrameTheSameInput) {
    Record();
    const std::vector<std::vector<InputEvent>> frames = {
        {InputEvent::Move({10, 20})},
        {InputEvent::Down({100, 200}), InputEvent::Up({100, 200})},
        {},
        {InputEvent::Down({300, 400}), InputEvent::Move({310, 420})},
        {InputEvent::Down({320, 430})},
        {InputEvent::KeyDown("k"), InputEvent::KeyDown("K")},
        {InputEvent::Up(), InputEvent::Up({5, 6}), InputEvent::KeyUp("K"), InputEvent::KeyUp("K")},
        {InputEvent::KeyUp("Space")},
        {},
    };
    std::vector<std::string> live;
    for (const std::vector<InputEvent>& frame : frames) {
        for (const InputEvent& event : frame) {
            input.Feed(event);
        }
        test.Frames(1);
        live.push_back(Sampled(input));
    }

    Result<InputScript> script = InputScript::Load(file);
    ASSERT_TRUE(script) << script.Message();
    EXPECT_EQ(script->Screen, std::make_pair(720, 1280));
    EXPECT_EQ(script->Seed, 7u);
    EXPECT_EQ(script->Level, 1);
    EXPECT_EQ(script->Frames, static_cast<long long>(frames.size()));
    testing::TestWorld replay;
    Input& replayed = Input::Of(replay.world);
    replayed.Play(std::move(script).Value());
    std::vector<std::string> played;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        replay.Frames(1);
        played.push_back(Sampled(replayed));
    }
    EXPECT_EQ(played, live);
}

// A run that is killed leaves the file as its last frame wrote it.
TEST_F(InputRecorderTest, AfterEveryFrameTheFileIsAWholeScriptOfTheFramesSoFar) {
    Record();
    for (int frame = 1; frame <= 4; ++frame) {
        if (frame % 2 == 0) {
            input.Feed(InputEvent::Down({50, 60}));
            input.Feed(InputEvent::Up());
        }
        test.Frames(1);
        testing::TempFolder copy;
        auto cut = copy.Write("cut.json", ReadText(file));
        Result<InputScript> script = InputScript::Load(cut);
        ASSERT_TRUE(script) << "after frame " << frame << ": " << script.Message();
        EXPECT_EQ(script->Frames, frame);
        EXPECT_EQ(script->Events.size(), static_cast<std::size_t>(frame / 2 * 2));
    }
}

// The window was resized while recording, and a drag left it: positions are kept on the
// recording's own screen, where a replay lays them out again.
TEST_F(InputRecorderTest, PositionsAreCarriedOntoTheRecordingsScreen) {
    Record(720, 1280);
    input.SetScreenSize(1440, 2560);
    input.Feed(InputEvent::Down({720, 1280}));
    input.Feed(InputEvent::Move({1500, -30}));
    test.Frames(1);
    Result<InputScript> script = InputScript::Load(file);
    ASSERT_TRUE(script) << script.Message();
    ASSERT_EQ(script->Events.size(), 2u);
    EXPECT_EQ(script->Events[0].event.position, Vec2(360, 640));
    EXPECT_EQ(script->Events[1].event.position, Vec2(720, 0));
}

// A window resized to another shape while recording: the recording, played back on that window,
// hands the game the same press and the same drag, so the joystick reads what the player did.
TEST_F(InputRecorderTest, ARecordingMadeOnAnotherScreenShapePlaysBackTheSameDrag) {
    struct Case {
        int width;
        int height;
        Vec2 press;
    };
    const Case cases[] = {
        {1440, 1280, {720, 640}},   // wider: the layout keeps its size
        {360, 1280, {180, 640}},    // narrower: the layout shrinks
        {1440, 2560, {720, 1280}},  // the same shape, larger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        testing::TestWorld live;
        Input& liveInput = Input::Of(live.world);
        std::string error;
        auto recorder = InputRecorder::Open(file, 720, 1280, {}, error);
        ASSERT_TRUE(recorder) << error;
        liveInput.Record(std::move(recorder));
        liveInput.SetScreenSize(c.width, c.height);
        const std::vector<InputEvent> played = {
            InputEvent::Down(c.press), InputEvent::Move(c.press + Vec2{60, 40}),
            InputEvent::Move(c.press + Vec2{-30, 90}), InputEvent::Up(c.press + Vec2{-30, 90})};
        for (const InputEvent& event : played) {
            liveInput.Feed(event);
            live.Frames(1);
        }
        Result<InputScript> script = InputScript::Load(file);
        ASSERT_TRUE(script) << script.Message();

        testing::TestWorld replay;
        Input& replayInput = Input::Of(replay.world);
        replayInput.Play(std::move(script).Value());
        replayInput.SetScreenSize(c.width, c.height);
        for (const InputEvent& event : played) {
            replay.Frames(1);
            EXPECT_NEAR(replayInput.PointerPosition().x, event.position.x, 0.01f);
            EXPECT_NEAR(replayInput.PointerPosition().y, event.position.y, 0.01f);
        }
    }
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
    std::string error;
    auto recorder = InputRecorder::Open(folder / "no-such-folder" / "r.json", 720, 1280, {}, error);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(error, "cannot write the recording " + (folder / "no-such-folder" / "r.json").string() +
                         ": No such file or directory");
}

}  // namespace
}  // namespace isles
