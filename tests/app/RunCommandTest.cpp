#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using ::testing::ElementsAre;
using testing::LastLine;
using testing::Lines;
using testing::ReadEvents;
using testing::RunIsles;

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

// A wrong command line exits with 2 before anything runs, with one line on standard error that
// names the option and what is wrong with it.
TEST(RunCommandTest, BadArgumentsExitWithTwoAndOneLineReason) {
    struct Case {
        std::string arguments;
        std::string reason;
    };
    const Case cases[] = {
        {"run --frames -3",
         "isles: --frames: must be a whole number of frames from 0 to 60000000, not '-3' (see isles --help)"},
        // Times that are no time at all or that no run reaches, and counts past what a number holds.
        {"run --seconds 1e400",
         "isles: --seconds: must be a number of seconds from 0 to 1000000, not '1e400' (see isles --help)"},
        {"run --seconds nan",
         "isles: --seconds: must be a number of seconds from 0 to 1000000, not 'nan' (see isles --help)"},
        {"run --seconds inf",
         "isles: --seconds: must be a number of seconds from 0 to 1000000, not 'inf' (see isles --help)"},
        {"run --seconds 1e30",
         "isles: --seconds: must be a number of seconds from 0 to 1000000, not '1e30' (see isles --help)"},
        {"run --frames 99999999999999999999",
         "isles: --frames: must be a whole number of frames from 0 to 60000000, not '99999999999999999999' "
         "(see "
         "isles --help)"},
        {"run --frames 1.5",
         "isles: --frames: must be a whole number of frames from 0 to 60000000, not '1.5' (see isles "
         "--help)"},
        {"run --level -1",
         "isles: --level: must be a whole number of 0 or more, not '-1' (see isles --help)"},
        // Past what an index holds, and a number that is no index, are told the same way.
        {"run --level 99999999999999999999",
         "isles: --level: must be a whole number of 0 or more, not '99999999999999999999' (see isles "
         "--help)"},
        {"run --level 1e9",
         "isles: --level: must be a whole number of 0 or more, not '1e9' (see isles --help)"},
        // A seed that a 64-bit number cannot hold would be wrapped into another one unnoticed.
        {"run --seed -1",
         "isles: --seed: must be a whole number from 0 to 18446744073709551615, not '-1' (see isles --help)"},
        {"run --seed 18446744073709551616",
         "isles: --seed: must be a whole number from 0 to 18446744073709551615, not '18446744073709551616' "
         "(see isles --help)"},
        {"run --keep-playing", "isles: --keep-playing requires --autoplay (see isles --help)"},
        {"run --memory-every -1",
         "isles: --memory-every: must be a number of seconds from 0 to 1000000, not '-1' (see isles --help)"},
        {"run --content /no/such/folder",
         "isles: --content: Directory does not exist: /no/such/folder (see isles --help)"},
        {"run --bogus", "isles: The following argument was not expected: --bogus (see isles --help)"},
        {"run --frames 2 --seconds 1", "isles: --seconds excludes --frames (see isles --help)"},
        {"run --input /no/such/script.json",
         "isles: --input: File does not exist: /no/such/script.json (see isles --help)"},
        {"run --autoplay --input " + std::string(ISLES_TEST_DATA_DIR) + "/app/chop.json",
         "isles: --input excludes --autoplay (see isles --help)"},
        {"run --frames 2 --events /no/such/folder/events.jsonl",
         "isles: cannot write the events file /no/such/folder/events.jsonl"},
    };
    for (const Case& c : cases) {
        CommandResult result = RunIsles(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_THAT(Lines(result.errors), ElementsAre(c.reason)) << c.arguments;
        EXPECT_EQ(result.output, "") << c.arguments;
    }
}

TEST(RunCommandTest, ALevelThatFailsToLoadEndsTheRunWithOneLineNamingIt) {
    // The game's own content with a first level that is not JSON: the boot scene loads, asks for
    // the level and stays.
    std::string content = ::testing::TempDir() + "/isles-broken-content-" + std::to_string(::getpid());
    std::filesystem::remove_all(content);
    std::filesystem::copy(ISLES_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content + "/scenes/Level1.json") << "{";
    std::string prefs = content + "/prefs.sqlite";
    for (const std::string& command :
         {std::string("run --seconds 3"), "shot --at 3 --out " + content + "/shot.png"}) {
        CommandResult result = RunIsles(command + " --content " + content + " --prefs " + prefs);
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_EQ(result.output, "") << command;
        std::string errors = result.errors;
        EXPECT_NE(errors.find("Level1.json"), std::string::npos) << errors;
        // The last line says what ended the run; the log above it says why.
        EXPECT_EQ(LastLine(errors), "isles: the scene Level1 could not be loaded (see the errors above)")
            << command;
    }
    EXPECT_FALSE(std::filesystem::exists(content + "/shot.png"));
    std::filesystem::remove_all(content);
}

TEST(RunCommandTest, AnOutputThatCannotBeWrittenFailsTheCommand) {
    struct Case {
        std::string arguments;
        std::string lastLine;
    };
    std::string prefs = " --prefs " + ::testing::TempDir() + "/full.sqlite";
    const Case cases[] = {
        {"shot --level 1 --at 0.1 --size 9x16 --out /dev/full" + prefs, "isles: cannot write /dev/full"},
        {"run --frames 2 --events /dev/full" + prefs, "isles: cannot write the events file /dev/full"},
        {"run --frames 2" + prefs + " >/dev/full", "isles: cannot write the summary to standard output"},
        {"save-dump " + ::testing::TempDir() + "/no-such-save.bin >/dev/full",
         "isles: cannot write the tables to standard output"},
    };
    for (const Case& c : cases) {
        CommandResult result = RunIsles(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments;
        EXPECT_EQ(LastLine(result.errors), c.lastLine) << c.arguments << "\n" << result.errors;
    }
}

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

TEST(RunCommandTest, SummaryShowsTheSceneAndThePreferences) {
    CommandResult result =
        RunIsles("run --frames 2 --level 1 --prefs " + ::testing::TempDir() + "/summary.sqlite");
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["scene"]["buildIndex"], 1);
    EXPECT_EQ(summary["scene"]["name"], "Level1");
    EXPECT_TRUE(summary["prefs"].is_object());
}

// The script's mistake is logged with its file and JSON path, then the run stops with 1 before
// its first frame: no summary.
TEST(RunCommandTest, MalformedInputScriptStopsTheRunBeforeItStarts) {
    std::string path = ::testing::TempDir() + "/bad-input.json";
    std::ofstream(path) << R"({"events": [{"t": "soon"}]})";
    CommandResult result = RunIsles("run --frames 2 --input " + path);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_THAT(result.errors, ::testing::HasSubstr(path + ": events[0].t: expected a number"));
    EXPECT_EQ(LastLine(result.errors), "isles: the game could not start (see the errors above)");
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

TEST(RunCommandTest, BootStartsTheServicesLoadsTheSavedLevelAndATapStartsIt) {
    std::string prefs = ::testing::TempDir() + "/boot-flow.sqlite";
    std::string eventsPath = ::testing::TempDir() + "/boot-flow.jsonl";
    std::string input = ::testing::TempDir() + "/boot-flow-tap.json";
    std::remove(prefs.c_str());
    {
        auto store = SqlitePrefsStore::Open(prefs);
        ASSERT_TRUE(store) << store.Message();
        store.Value()->SetInt("CurrentScene", 2);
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
                ElementsAre("scene Boot", "Facebook.Init {}", "GameAnalytics.Initialize {}",
                            "Tarsel.GameStart {}", R"(Tarsel.SetDebugOverlayVisible {"visible":false})",
                            // The level's own GameAnalytics provider starts the SDK once for the run.
                            "GameAnalytics.Initialize {}", "scene Level2",
                            R"(Tarsel.LevelStart {"attempt":1,"level":1,"score":null})",
                            R"(GameAnalytics.NewProgressionEvent {"progression01":"0001","status":"Start"})",
                            "OnStartLevel {}"));
}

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
    // A file of this process's own: the second run must read exactly what the first one saved.
    std::string prefs = ::testing::TempDir() + "/pay-" + std::to_string(::getpid()) + ".sqlite";
    std::remove(prefs.c_str());
    CommandResult result = RunIsles("run --level 1 --seconds 14 --input " + input + " --prefs " + prefs);
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["errors"].get<int>(), 0) << result.errors;
    EXPECT_EQ(summary["player"]["level"], 1);
    EXPECT_EQ(summary["player"]["maxHealth"], 120);
    EXPECT_EQ(summary["player"]["limit"], 15);
    // The level's other area, the cannon's building site, is not paid on the way.
    auto houseNamed = [](const nlohmann::json& summary, const std::string& name) {
        for (const nlohmann::json& house : summary["houses"]) {
            if (house["name"] == name) {
                return house;
            }
        }
        return nlohmann::json();
    };
    const nlohmann::json house = houseNamed(summary, "Level1 House");
    ASSERT_FALSE(house.is_null()) << summary["houses"].dump();
    EXPECT_EQ(house["level"], 1);
    EXPECT_EQ(houseNamed(summary, "Cannon 1")["level"], 0);
    // What was left on the back went on to the next level's price (12 wood and 6 stone).
    const int wood = house["needs"]["Wood"].get<int>();
    EXPECT_EQ(house["needs"]["Stone"], 6);
    EXPECT_LT(wood, 12);

    // The level played again starts at the saved house level with its upgrade and the part paid.
    result = RunIsles("run --level 1 --seconds 1 --prefs " + prefs);
    ASSERT_EQ(result.status, 0);
    summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["player"]["level"], 1);
    EXPECT_EQ(houseNamed(summary, "Level1 House")["level"], 1);
    EXPECT_EQ(houseNamed(summary, "Level1 House")["needs"]["Wood"], wood);
    EXPECT_EQ(summary["errors"].get<int>(), 0) << result.errors;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::remove((prefs + suffix).c_str());
    }
}

// The character fills its back (the K key), pays the house's first level and part of its second,
// then part of the cannon's building site, and the game quits mid-level. Started again on the
// same preferences, the level comes back with every area at its level and its part paid.
TEST(RunCommandTest, ALevelQuitMidwayResumesWithItsHouseLevelsAndPartPaidAreas) {
    std::string input = std::string(ISLES_TEST_DATA_DIR) + "/app/pay-house-and-cannon.json";
    std::string prefs = ::testing::TempDir() + "/resume-" + std::to_string(::getpid()) + ".sqlite";
    std::remove(prefs.c_str());
    CommandResult result = RunIsles("run --level 1 --seconds 12 --input " + input + " --prefs " + prefs);
    ASSERT_EQ(result.status, 0);
    auto saved = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(saved["errors"], 0) << result.errors;
    // The house's second level (12 wood, 6 stone) has its stone and 2 wood; the cannon's site
    // (10 wood, 4 stone) its stone.
    EXPECT_EQ(saved["houses"], nlohmann::json::parse(R"([
        {"name": "Level1 House", "level": 1, "needs": {"Wood": 10, "Stone": 0}},
        {"name": "Cannon 1", "level": 0, "needs": {"Wood": 10, "Stone": 0}}])"));

    result = RunIsles("run --level 1 --seconds 1 --prefs " + prefs);
    ASSERT_EQ(result.status, 0);
    auto resumed = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(resumed["errors"], 0) << result.errors;
    EXPECT_EQ(resumed["houses"], saved["houses"]);
    EXPECT_EQ(resumed["player"]["level"], 1);
    EXPECT_EQ(resumed["player"]["limit"], saved["player"]["limit"]);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::remove((prefs + suffix).c_str());
    }
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

// On the first level the character fills its stack (the K key stands in for chopping), pays the
// cannon's building site, walks into the cannon that appears and is shot with the slider stopped
// low or high; either shot lands it on the second island.
TEST(RunCommandTest, TheFirstIslandsCannonIsBuiltBoardedAndShotToTheSecondIslandWithTheSliderLowOrHigh) {
    struct Case {
        const char* what;
        // Seconds into the run of the tap that stops the slider; the slider starts at 8.47 s.
        double tap;
        double value;
        // Where along the chain (world z) the character lands: the second island's ground runs
        // from 19 to 38.
        double nearest;
        double farthest;
    };
    const Case cases[] = {
        {"low", 8.7, 0.4, 19.5, 26.0},
        {"high", 9.45, 0.98, 31.0, 37.5},
    };
    std::ifstream file(std::string(ISLES_TEST_DATA_DIR) + "/app/cannon.json");
    const nlohmann::json walk = nlohmann::json::parse(file);
    double landed[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        nlohmann::json input = walk;
        input["events"].push_back({{"t", c.tap}, {"tap", {360, 900}}});
        std::string script = ::testing::TempDir() + "/cannon-" + c.what + ".json";
        std::ofstream(script) << input.dump();
        std::string events = ::testing::TempDir() + "/cannon-" + c.what + ".jsonl";
        std::string prefs = ::testing::TempDir() + "/cannon-" + c.what + ".sqlite";
        std::remove(prefs.c_str());
        CommandResult result = RunIsles("run --level 1 --seconds 15 --input " + script + " --events " +
                                        events + " --prefs " + prefs);
        ASSERT_EQ(result.status, 0);
        auto summary = nlohmann::json::parse(LastLine(result.output));
        EXPECT_EQ(summary["errors"], 0);
        bool built = false;
        for (const nlohmann::json& house : summary["houses"]) {
            built = built || (house["name"] == "Cannon 1" && house["level"] == 1);
        }
        EXPECT_TRUE(built) << summary["houses"].dump();
        const nlohmann::json& player = summary["player"];
        EXPECT_EQ(player["state"], "Attack") << "landed";
        EXPECT_NEAR(player["position"][1].get<double>(), 0.0, 0.05);
        EXPECT_NEAR(player["position"][0].get<double>(), 8.0, 1.0);
        landed[i] = player["position"][2].get<double>();
        EXPECT_GT(landed[i], c.nearest);
        EXPECT_LT(landed[i], c.farthest);

        std::vector<std::string> sequence;
        for (const nlohmann::json& event : ReadEvents(events)) {
            const std::string name = event.value("name", "");
            if (event["kind"] != "signal") {
                continue;
            }
            if (name == "ShootWithSliderValue") {
                EXPECT_NEAR(event["fields"]["value"].get<double>(), c.value, 0.02);
            }
            if (name == "ShootByCannon" || name == "ShootWithSliderValue") {
                sequence.push_back(name);
            } else if (name == "TriggerCamera") {
                sequence.push_back(name + " " + event["fields"]["CamerasType"].get<std::string>());
            }
        }
        EXPECT_THAT(sequence, ::testing::ElementsAre("ShootByCannon", "ShootWithSliderValue",
                                                     "TriggerCamera Fly", "TriggerCamera Main"));
    }
    EXPECT_GT(landed[1] - landed[0], 8.0) << "a stronger shot flies farther";
}

// After the shot to the second island the character walks into that island's cannon, which
// carries it on to the third island.
TEST(RunCommandTest, TheSecondIslandsCannonCarriesTheCharacterOnToTheThirdIsland) {
    std::ifstream file(std::string(ISLES_TEST_DATA_DIR) + "/app/cannon.json");
    nlohmann::json input = nlohmann::json::parse(file);
    for (const char* event :
         {R"({"t": 9.45, "tap": [360, 900]})", R"({"t": 14.8, "pointer": "down", "x": 360, "y": 400})",
          R"({"t": 14.9, "pointer": "move", "x": 260, "y": 400})", R"({"t": 16.0, "pointer": "up"})",
          R"({"t": 17.9, "tap": [360, 900]})"}) {
        input["events"].push_back(nlohmann::json::parse(event));
    }
    std::string script = ::testing::TempDir() + "/cannon-on.json";
    std::ofstream(script) << input.dump();
    std::string events = ::testing::TempDir() + "/cannon-on.jsonl";
    std::string prefs = ::testing::TempDir() + "/cannon-on.sqlite";
    std::remove(prefs.c_str());
    CommandResult result = RunIsles("run --level 1 --seconds 23 --input " + script + " --events " + events +
                                    " --prefs " + prefs);
    ASSERT_EQ(result.status, 0);
    auto summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["errors"], 0);
    const nlohmann::json& player = summary["player"];
    EXPECT_EQ(player["state"], "Attack") << "landed";
    EXPECT_NEAR(player["position"][1].get<double>(), 0.0, 0.05);
    // The third island's ground runs from 49.5 to 68.5 along the chain.
    EXPECT_GT(player["position"][2].get<double>(), 50.5);
    EXPECT_LT(player["position"][2].get<double>(), 67.5);
    int shots = 0;
    for (const nlohmann::json& event : ReadEvents(events)) {
        shots += event["kind"] == "signal" && event["name"] == "ShootByCannon" ? 1 : 0;
    }
    EXPECT_EQ(shots, 2);
}

// A short scripted chop on level 1 ends in one known state. The value is pinned on purpose: a
// change that alters play (content, physics, timing, the random sequence) must update it here,
// after looking at what changed; a change that only tidies code must leave it alone.
TEST(RunCommandTest, AScriptedRunEndsInTheSameStateEveryTime) {
    const std::string kGolden = "0fbee0560f507a85";
    std::string input = std::string(ISLES_TEST_DATA_DIR) + "/app/chop.json";
    std::string prefs = ::testing::TempDir() + "/state-hash.sqlite";
    std::vector<std::string> hashes;
    for (int run = 0; run < 2; ++run) {
        std::remove(prefs.c_str());
        CommandResult result =
            RunIsles("run --level 1 --seconds 4 --seed 3 --input " + input + " --prefs " + prefs);
        ASSERT_EQ(result.status, 0);
        auto summary = nlohmann::json::parse(LastLine(result.output));
        ASSERT_TRUE(summary["stateHash"].is_string());
        hashes.push_back(summary["stateHash"]);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(hashes[0], kGolden);
    // The hash sees play: the same run without its input ends elsewhere.
    std::remove(prefs.c_str());
    CommandResult idle = RunIsles("run --level 1 --seconds 4 --seed 3 --prefs " + prefs);
    ASSERT_EQ(idle.status, 0);
    EXPECT_NE(nlohmann::json::parse(LastLine(idle.output))["stateHash"], hashes[0]);
}

// --scene starts in any scene file of the content folder: one of the build list at its own index,
// one outside it after the list's last. A name that is no scene file, or that leaves the scenes
// folder, stops the run before it starts.
TEST(RunCommandTest, SceneStartsInAnySceneFileOfTheContent) {
    struct Case {
        std::string scene;
        int status;
        std::string name;
        int buildIndex;
        std::string error;
    };
    const Case cases[] = {
        {"Level1", 0, "Level1", 1, ""},
        {"Level1.json", 0, "Level1", 1, ""},
        {"ModelGallery", 0, "ModelGallery", 4, ""},
        {"NoSuchScene", 1, "", 0, "scenes/NoSuchScene.json: no such scene file"},
        {"../build", 1, "", 0, "must not leave its folder"},
    };
    std::string prefs = " --prefs " + ::testing::TempDir() + "/scene-option.sqlite";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        CommandResult result = RunIsles("run --frames 2 --scene " + c.scene + prefs);
        ASSERT_EQ(result.status, c.status) << result.errors;
        if (c.status != 0) {
            EXPECT_THAT(result.errors, ::testing::HasSubstr(c.error));
            EXPECT_EQ(result.output, "");
            continue;
        }
        auto summary = nlohmann::json::parse(LastLine(result.output));
        EXPECT_EQ(summary["scene"]["name"], c.name);
        EXPECT_EQ(summary["scene"]["buildIndex"], c.buildIndex);
        EXPECT_EQ(summary["errors"], 0);
    }
    EXPECT_EQ(RunIsles("run --frames 2 --scene Level1 --level 1" + prefs).status, 2);
}

}  // namespace
}  // namespace isles
