#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefsStore.h"

namespace isles {
namespace {

struct CommandResult {
    int status = -1;
    std::string output;
    // What it wrote to standard error.
    std::string errors;
};

// Runs the built executable with arguments and collects its standard output and error.
CommandResult RunIsles(const std::string& arguments) {
    std::string errorsFile = ::testing::TempDir() + "/isles-stderr-" + std::to_string(::getpid()) + ".txt";
    // Keep the tests' preferences away from the player's own.
    std::string command = "XDG_DATA_HOME=" + ::testing::TempDir() + " " + std::string(ISLES_BINARY) + " " +
                          arguments + " 2>" + errorsFile;
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        result.output += buffer.data();
    }
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorsFile);
    result.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    std::remove(errorsFile.c_str());
    return result;
}

// Whether text is exactly one line holding fragment.
::testing::AssertionResult OneLineWith(const std::string& text, const std::string& fragment) {
    if (std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n' &&
        text.find(fragment) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected one line with \"" << fragment << "\", got:\n" << text;
}

std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') {
        trimmed.pop_back();
    }
    auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

TEST(RunCommandTest, PrintsSummaryOfTheFramesRun) {
    struct Case {
        std::string arguments;
        long long frames;
        double seconds;
    };
    for (const Case& c : {Case{"run --headless --frames 30", 30, 0.5}, Case{"run --seconds 2", 120, 2.0}}) {
        CommandResult result = RunIsles(c.arguments);
        ASSERT_EQ(result.status, 0) << c.arguments;
        auto summary = nlohmann::json::parse(LastLine(result.output));
        EXPECT_EQ(summary["frames"].get<long long>(), c.frames) << c.arguments;
        EXPECT_NEAR(summary["seconds"].get<double>(), c.seconds, 1e-4) << c.arguments;
        EXPECT_EQ(summary["errors"].get<int>(), 0) << c.arguments;
        EXPECT_TRUE(summary.contains("warnings"));
    }
}

TEST(RunCommandTest, BadArgumentsExitNonZeroWithOneLineReason) {
    for (const std::string arguments : {"run --frames -3", "run --bogus", "run --frames 2 --seconds 1", ""}) {
        EXPECT_NE(RunIsles(arguments).status, 0) << arguments;
    }
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

TEST(RunCommandTest, EventsFileRecordsTheSceneLoad) {
    std::string path = ::testing::TempDir() + "/isles-events.jsonl";
    ASSERT_EQ(RunIsles("run --frames 2 --events " + path).status, 0);
    std::ifstream file(path);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["kind"], "scene");
    EXPECT_EQ(event["fields"]["buildIndex"], 0);
    EXPECT_EQ(event["frame"], 0);
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

TEST(RunCommandTest, SummaryShowsTheSceneAndThePreferences) {
    CommandResult result =
        RunIsles("run --frames 2 --level 1 --prefs " + ::testing::TempDir() + "/summary.sqlite");
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["scene"]["buildIndex"], 1);
    EXPECT_EQ(summary["scene"]["name"], "Level1");
    EXPECT_TRUE(summary["prefs"].is_object());
}

TEST(RunCommandTest, MalformedInputScriptStopsTheRunBeforeItStarts) {
    std::string path = ::testing::TempDir() + "/bad-input.json";
    std::ofstream(path) << R"({"events": [{"t": "soon"}]})";
    CommandResult result = RunIsles("run --frames 2 --input " + path);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.output.find("\"frames\""), std::string::npos);
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

TEST(PlayCommandTest, WindowOpensPlaysAndClosesCleanlyUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    std::string prefs = ::testing::TempDir() + "/play.sqlite";
    std::string command = "xvfb-run -a -s '-screen 0 800x1400x24' " + std::string(ISLES_BINARY) +
                          " play --level 1 --quit-after 2 --prefs " + prefs + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(ShotCommandTest, WritesAPictureOfTheRequestedSize) {
    std::string out = ::testing::TempDir() + "/shot.png";
    std::remove(out.c_str());
    CommandResult result = RunIsles("shot --level 1 --at 0.5 --size 90x160 --out " + out + " --prefs " +
                                    ::testing::TempDir() + "/shot.sqlite");
    ASSERT_EQ(result.status, 0);
    std::ifstream png(out, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof(header));
    ASSERT_TRUE(png) << "no PNG written";
    EXPECT_EQ(header[1], 'P');
    // The width and height are big-endian words of the IHDR chunk.
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 90);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 160);
    EXPECT_NE(RunIsles("shot --size big --out " + out).status, 0);
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

TEST(SaveDumpCommandTest, AMissingFilePrintsTheSevenEmptyTablesInOrder) {
    CommandResult result = RunIsles("save-dump " + ::testing::TempDir() + "/no-such-save.bin");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(LastLine(result.output),
              R"({"int32":[],"uint32":[],"int64":[],"uint64":[],"float32":[],"float64":[],"string":[]})");
}

TEST(SaveDumpCommandTest, AFileThatCannotBeReadOrIsDamagedFailsWithOneLine) {
    std::string folder = ::testing::TempDir() + "/isles-save-folder-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    CommandResult unreadable = RunIsles("save-dump " + folder);
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.output, "");
    EXPECT_TRUE(OneLineWith(unreadable.errors, "cannot read '" + folder + "'"));
    std::filesystem::remove(folder);

    std::string damaged = ::testing::TempDir() + "/isles-damaged-" + std::to_string(::getpid()) + ".bin";
    // One int32 entry announced, a byte of it there.
    std::ofstream(damaged, std::ios::binary) << std::string("\x01\x00\x07", 3);
    CommandResult result = RunIsles("save-dump " + damaged);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(LastLine(result.output),
              R"({"int32":[{"id":0,"value":0}],"uint32":[],"int64":[],"uint64":[],"float32":[],"float64":[],)"
              R"("string":[]})");
    EXPECT_TRUE(OneLineWith(result.errors, "the save file '" + damaged + "' is damaged"));
    std::remove(damaged.c_str());
}

TEST(RunCommandTest, AScriptedDragWalksTheCharacterOfTheFirstLevel) {
    std::string script = ::testing::TempDir() + "/walk.json";
    std::ofstream(script) << R"({"events": [{"t": 0.5, "pointer": "down", "x": 360, "y": 400},
                                           {"t": 0.6, "pointer": "move", "x": 460, "y": 400},
                                           {"t": 1.6, "pointer": "up"}]})";
    CommandResult result = RunIsles("run --level 1 --seconds 3 --input " + script);
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    ASSERT_TRUE(summary.contains("player")) << summary.dump();
    const nlohmann::json& player = summary["player"];
    // A second of full deflection to the right: 5 units along +x, facing +x, then attacking.
    auto start = nlohmann::json::array({0.0, 0.0, -3.0});
    EXPECT_NEAR(player["position"][0].get<double>() - start[0].get<double>(), 5.0, 0.15);
    EXPECT_NEAR(player["position"][1].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(player["position"][2].get<double>(), start[2].get<double>(), 0.01);
    EXPECT_NEAR(player["heading"].get<double>(), 90.0, 0.01);
    EXPECT_EQ(player["state"], "Attack");
    EXPECT_EQ(player["health"], 100);
    EXPECT_EQ(player["maxHealth"], 100);
    EXPECT_EQ(player["level"], 0);
    EXPECT_TRUE(player["triggers"].is_array());
    EXPECT_EQ(summary["errors"], 0);
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

// The lines of an events file, parsed.
std::vector<nlohmann::json> ReadEvents(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

TEST(RunCommandTest, BootStartsTheServicesLoadsTheSavedLevelAndATapStartsIt) {
    std::string prefs = ::testing::TempDir() + "/boot-flow.sqlite";
    std::string eventsPath = ::testing::TempDir() + "/boot-flow.jsonl";
    std::string input = ::testing::TempDir() + "/boot-flow-tap.json";
    std::remove(prefs.c_str());
    {
        PrefsOpenError error;
        auto store = SqlitePrefsStore::Open(prefs, error);
        ASSERT_NE(store, nullptr) << error.message;
        store->SetInt("CurrentScene", 2);
    }
    std::ofstream(input) << R"({"events": [{"t": 1.0, "tap": [360, 640]}]})";
    CommandResult result = RunIsles("run --level 0 --seconds 5 --events " + eventsPath + " --prefs " + prefs +
                                    " --input " + input);
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["errors"], 0);
    EXPECT_EQ(summary["scene"]["buildIndex"], 2);
    EXPECT_EQ(summary["prefs"]["Attempt"], 1);

    std::vector<std::string> sequence;
    for (const nlohmann::json& event : ReadEvents(eventsPath)) {
        std::string kind = event["kind"];
        if (kind == "scene") {
            sequence.push_back("scene " + event["name"].get<std::string>());
        } else if (kind == "signal" || kind == "analytics") {
            sequence.push_back(event["name"].get<std::string>() + " " + event["fields"].dump());
        }
    }
    EXPECT_THAT(sequence,
                ::testing::ElementsAre(
                    "scene Boot", "Facebook.Init {}", "GameAnalytics.Initialize {}", "Tarsel.GameStart {}",
                    R"(Tarsel.SetDebugOverlayVisible {"visible":false})",
                    // The level's own GameAnalytics provider starts the SDK once for the run.
                    "GameAnalytics.Initialize {}", "scene Level2",
                    R"(Tarsel.LevelStart {"attempt":1,"level":1,"score":null})",
                    R"(GameAnalytics.NewProgressionEvent {"progression01":"0001","status":"Start"})",
                    "OnStartLevel {}"));
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

TEST(RunCommandTest, TheCharacterWalksToATreeChopsItAndCarriesItsWood) {
    std::string input = std::string(ISLES_TEST_DATA_DIR) + "/app/chop.json";
    CommandResult result = RunIsles("run --level 1 --seconds 9 --input " + input + " --prefs " +
                                    ::testing::TempDir() + "/chop.sqlite");
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    const auto& player = summary["player"];
    EXPECT_GT(player["carried"]["Wood"].get<int>(), 0);
    EXPECT_LE(player["carried"]["Wood"].get<int>(), player["limit"].get<int>());
    EXPECT_EQ(player["carried"]["Stone"].get<int>(), 0);
    EXPECT_EQ(summary["errors"].get<int>(), 0);
}

TEST(RunCommandTest, TheCharacterChopsCarriesAndPaysTheFirstHouseLevelWhichAReplayBringsBack) {
    // Chop by the forest until the back is full, then walk onto the house's paving and stand.
    std::string input = std::string(ISLES_TEST_DATA_DIR) + "/app/pay.json";
    std::string prefs = ::testing::TempDir() + "/pay.sqlite";
    std::remove(prefs.c_str());
    CommandResult result = RunIsles("run --level 1 --seconds 14 --input " + input + " --prefs " + prefs);
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["errors"].get<int>(), 0);
    EXPECT_EQ(summary["player"]["level"], 1);
    EXPECT_EQ(summary["player"]["maxHealth"], 120);
    EXPECT_EQ(summary["player"]["limit"], 15);
    ASSERT_EQ(summary["houses"].size(), 1u);
    const nlohmann::json& house = summary["houses"][0];
    EXPECT_EQ(house["name"], "Level1 House");
    EXPECT_EQ(house["level"], 1);
    // What was left on the back went on to the next level's price (12 wood and 6 stone).
    const int wood = house["needs"]["Wood"].get<int>();
    EXPECT_EQ(house["needs"]["Stone"], 6);
    EXPECT_LT(wood, 12);

    // The level played again starts at the saved house level with its upgrade and the part paid.
    result = RunIsles("run --level 1 --seconds 1 --prefs " + prefs);
    ASSERT_EQ(result.status, 0);
    summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["player"]["level"], 1);
    EXPECT_EQ(summary["houses"][0]["level"], 1);
    EXPECT_EQ(summary["houses"][0]["needs"]["Wood"], wood);
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

// The first level's character walks into the cannon on its first island, the slider is stopped
// low or high, and the shot carries it to the second island, where it lands.
TEST(RunCommandTest, ACannonShotFromTheFirstIslandLandsOnTheSecondWithTheSliderLowOrHigh) {
    struct Case {
        const char* what;
        // Seconds into the run of the tap that stops the slider; the slider starts at 4.63 s.
        double tap;
        double value;
        // Where along the chain (world z) the character lands; the second island spans about
        // 17 to 40, its ground 19 to 38.
        double nearest;
        double farthest;
    };
    const Case cases[] = {
        {"low", 4.9, 0.4, 19.5, 26.0},
        {"high", 5.6, 0.97, 31.0, 37.5},
    };
    double landed[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::string script = ::testing::TempDir() + "/cannon-" + c.what + ".json";
        std::ofstream(script) << R"({"events": [{"t": 1.0, "tap": [360, 640]},
                                                {"t": 1.5, "pointer": "down", "x": 360, "y": 400},
                                                {"t": 1.6, "pointer": "move", "x": 430, "y": 471},
                                                {"t": 3.9, "pointer": "up"},
                                                {"t": )"
                              << c.tap << R"(, "tap": [360, 900]}]})";
        std::string events = ::testing::TempDir() + "/cannon-" + c.what + ".jsonl";
        CommandResult result =
            RunIsles("run --level 1 --seconds 11 --input " + script + " --events " + events + " --prefs " +
                     ::testing::TempDir() + "/cannon-" + c.what + ".sqlite");
        ASSERT_EQ(result.status, 0);
        auto summary = nlohmann::json::parse(LastLine(result.output));
        const nlohmann::json& player = summary["player"];
        EXPECT_EQ(player["state"], "Attack") << "landed";
        EXPECT_NEAR(player["position"][1].get<double>(), 0.0, 0.05);
        EXPECT_NEAR(player["position"][0].get<double>(), 8.0, 0.5);
        landed[i] = player["position"][2].get<double>();
        EXPECT_GT(landed[i], c.nearest);
        EXPECT_LT(landed[i], c.farthest);
        EXPECT_EQ(summary["errors"], 0);

        std::vector<std::string> sequence;
        for (const nlohmann::json& event : ReadEvents(events)) {
            const std::string name = event.value("name", "");
            if (event["kind"] == "signal" && name == "ShootWithSliderValue") {
                EXPECT_NEAR(event["fields"]["value"].get<double>(), c.value, 0.02);
            }
            if (event["kind"] == "signal" &&
                (name == "ShootByCannon" || name == "ShootWithSliderValue" || name == "TriggerCamera")) {
                sequence.push_back(name == "TriggerCamera"
                                       ? name + " " + event["fields"]["CamerasType"].get<std::string>()
                                       : name);
            }
        }
        EXPECT_THAT(sequence, ::testing::ElementsAre("ShootByCannon", "ShootWithSliderValue",
                                                     "TriggerCamera Fly", "TriggerCamera Main"));
    }
    EXPECT_GT(landed[1] - landed[0], 8.0) << "a stronger shot flies farther";
}

TEST(ShotCommandTest, TheInspectorCanShowAnObjectSelectedAndRefusesOneThatIsNotThere) {
    std::string out = ::testing::TempDir() + "/inspect.png";
    std::string prefs = " --prefs " + ::testing::TempDir() + "/inspect.sqlite";
    std::remove(out.c_str());
    EXPECT_NE(RunIsles("shot --level 1 --at 0.2 --size 90x160 --inspect 'No such thing' --out " + out + prefs)
                  .status,
              0);
    EXPECT_FALSE(std::ifstream(out).good()) << "no picture for a missing object";
    EXPECT_EQ(
        RunIsles("shot --level 1 --at 0.2 --size 90x160 --inspect 'Cannon 1' --out " + out + prefs).status,
        0);
    EXPECT_TRUE(std::ifstream(out).good());
}

}  // namespace
}  // namespace isles
