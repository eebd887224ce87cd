#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/IslesProcess.h"
#include "tests/support/TempFolder.h"

namespace isles {
namespace {

using testing::CommandResult;
using testing::LastLine;
using testing::Lines;
using testing::RunIsles;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The events file's lines of the frames before frame.
std::vector<std::string> EventsBefore(const std::filesystem::path& file, long long frame) {
    std::vector<std::string> kept;
    for (const std::string& line : Lines(ReadText(file))) {
        if (nlohmann::json::parse(line)["frame"].get<long long>() < frame) {
            kept.push_back(line);
        }
    }
    return kept;
}

bool CanDriveAWindow() {
    return std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") == 0;
}

// Plays level 1 in a window under Xvfb, recorded, while xdotool starts the level with a tap,
// drags the joystick up and to the right for a while and lets go to chop. The session ends with
// Escape, or is killed in the middle of play. The gesture is laid out in proportion to the
// window, as a person would make it on any screen. Returns the shell's status.
int PlayRecorded(const testing::TempFolder& folder, int width, int height, bool kill) {
    std::string play =
        "XDG_DATA_HOME=" + folder.Path().string() + " " + ISLES_BINARY + " play --level 1 --quit-after 100" +
        " --width " + std::to_string(width) + " --height " + std::to_string(height) + " --prefs " +
        (folder / "play.sqlite").string() + " --record " + (folder / "recording.json").string() +
        " --events " + (folder / "play-events.jsonl").string();
    auto at = [&](double x, double y) {
        return std::to_string(static_cast<int>(x * width)) + " " +
               std::to_string(static_cast<int>(y * height));
    };
    std::string script = play + " > " + (folder / "play-summary.txt").string() + " 2> " +
                         (folder / "play-errors.txt").string() + " &\n" +
                         "P=$!\n"
                         "W=$(xdotool search --sync --name Isles | head -1)\n"
                         "sleep 1\n"
                         "xdotool mousemove --window $W " +
                         at(0.5, 0.5) +
                         " click 1\n"
                         "sleep 0.6\n"
                         "xdotool mousemove --window $W " +
                         at(0.5, 0.66) +
                         " mousedown 1\n"
                         "sleep 0.3\n"
                         "xdotool mousemove --window $W " +
                         at(0.62, 0.56) +
                         "\n"
                         "sleep 1.5\n"
                         "xdotool mouseup 1\n"
                         "sleep 1.5\n" +
                         (kill ? "kill -9 $P\n" : "xdotool key --window $W Escape\n") + "wait $P\n";
    std::ofstream(folder / "drive.sh") << script;
    std::string command = "timeout 120 xvfb-run -a -s '-screen 0 1200x2000x24' sh " +
                          (folder / "drive.sh").string() + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

// A played session and its headless replay: the same frames, the same events file, the same
// state at the end. The player's saved progress (an earlier run paid for the first house level)
// goes into the recording,
// so the replay starts from it without being given the preference file. Played on the default
// window and on a 1080x1920 one.
TEST(RecordReplayTest, AWindowSessionReplaysHeadlessToTheSameStateAndEvents) {
    if (!CanDriveAWindow()) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed: no window session can be driven";
    }
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        testing::TempFolder folder;
        CommandResult earlier =
            RunIsles("run --level 1 --seconds 20 --input " + std::string(ISLES_TEST_DATA_DIR) +
                     "/app/pay.json --prefs " + (folder / "play.sqlite").string());
        ASSERT_EQ(earlier.status, 0) << earlier.errors;

        int status = PlayRecorded(folder, width, height, false);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                                   << ReadText(folder / "play-errors.txt");
        nlohmann::json played = nlohmann::json::parse(LastLine(ReadText(folder / "play-summary.txt")));
        nlohmann::json recording = nlohmann::json::parse(ReadText(folder / "recording.json"));
        EXPECT_EQ(recording["screen"], nlohmann::json::array({width, height}));
        EXPECT_EQ(recording["prefs"]["Level1 HouseLevel1"], 1)
            << "the earlier run's house is not in the recording";
        ASSERT_GE(recording["events"].size(), 5u) << "the injected input did not reach the game";

        CommandResult replay = RunIsles("run --input " + (folder / "recording.json").string() + " --events " +
                                        (folder / "run-events.jsonl").string());
        ASSERT_EQ(replay.status, 0) << replay.errors;
        nlohmann::json replayed = nlohmann::json::parse(LastLine(replay.output));
        EXPECT_EQ(replayed["frames"], recording["frames"]);
        EXPECT_EQ(replayed["stateHash"], played["stateHash"]);
        EXPECT_EQ(replayed, played);
        EXPECT_EQ(ReadText(folder / "run-events.jsonl"), ReadText(folder / "play-events.jsonl"));
    }
}

// The bot plays level 1 to its win and presses Next, recorded; the recording, played without
// the bot, is the same run.
TEST(RecordReplayTest, ABotsRunReplaysFromItsRecording) {
    testing::TempFolder folder;
    CommandResult bot = RunIsles("run --level 1 --autoplay --prefs " + (folder / "bot.sqlite").string() +
                                 " --record " + (folder / "recording.json").string() + " --events " +
                                 (folder / "bot-events.jsonl").string());
    ASSERT_EQ(bot.status, 0) << bot.errors;
    nlohmann::json played = nlohmann::json::parse(LastLine(bot.output));
    ASSERT_EQ(played["finished"], "won");

    CommandResult replay = RunIsles("run --input " + (folder / "recording.json").string() + " --events " +
                                    (folder / "run-events.jsonl").string());
    ASSERT_EQ(replay.status, 0) << replay.errors;
    nlohmann::json replayed = nlohmann::json::parse(LastLine(replay.output));
    // Only the bot's own account of the islands is missing from the replay's summary.
    played.erase("autoplay");
    EXPECT_EQ(replayed, played);
    EXPECT_EQ(ReadText(folder / "run-events.jsonl"), ReadText(folder / "bot-events.jsonl"));
}

// The killed session's last frame may have been cut short, so its events are compared up to
// the frame before.
TEST(RecordReplayTest, ARecordingCutOffByAKillReplaysUpToItsLastFrame) {
    if (!CanDriveAWindow()) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed: no window session can be driven";
    }
    testing::TempFolder folder;
    int status = PlayRecorded(folder, 720, 1280, true);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL) << "status " << status;
    nlohmann::json recording = nlohmann::json::parse(ReadText(folder / "recording.json"));
    long long frames = recording["frames"].get<long long>();
    ASSERT_GT(recording["events"].size(), 4u) << "the injected input did not reach the game";

    CommandResult replay = RunIsles("run --input " + (folder / "recording.json").string() + " --events " +
                                    (folder / "run-events.jsonl").string());
    ASSERT_EQ(replay.status, 0) << replay.errors;
    EXPECT_EQ(nlohmann::json::parse(LastLine(replay.output))["frames"], frames);
    std::vector<std::string> played = EventsBefore(folder / "play-events.jsonl", frames);
    EXPECT_FALSE(played.empty());
    EXPECT_EQ(EventsBefore(folder / "run-events.jsonl", frames), played);
}

// A recording says how its run starts and how long it goes; what the command line gives wins.
TEST(RecordReplayTest, TheCommandLineOverridesWhatTheRecordingSays) {
    testing::TempFolder folder;
    auto recording = folder.Write("recording.json", R"({"level": 1, "frames": 30,
        "prefs": {"PlayerMoney": 70}, "events": []})");
    struct Case {
        std::string arguments;
        long long frames;
        std::string scene;
        bool recordedPrefs;
    };
    const Case cases[] = {
        {"", 30, "Level1", true},
        {"--frames 10", 10, "Level1", true},
        {"--scene ModelGallery", 30, "ModelGallery", true},
        {"--prefs " + (folder / "own.sqlite").string(), 30, "Level1", false},
    };
    for (const Case& c : cases) {
        CommandResult result = RunIsles("run --input " + recording.string() + " " + c.arguments);
        ASSERT_EQ(result.status, 0) << c.arguments << "\n" << result.errors;
        nlohmann::json summary = nlohmann::json::parse(LastLine(result.output));
        EXPECT_EQ(summary["frames"], c.frames) << c.arguments;
        EXPECT_EQ(summary["scene"]["name"], c.scene) << c.arguments;
        EXPECT_EQ(summary["prefs"].contains("PlayerMoney"), c.recordedPrefs) << c.arguments;
    }
}

}  // namespace
}  // namespace isles
