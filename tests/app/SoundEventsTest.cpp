#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using testing::LastLine;
using testing::RunIsles;

// One sound the events file says was heard.
struct Heard {
    std::string name;
    double time = 0.0;
};

// Everything a headless run of level 1 played, in order, with the run's summary.
struct SoundRun {
    std::vector<Heard> sounds;
    nlohmann::json summary;
};

// A fresh preferences file of this process's own, with the sound setting stored when given.
std::string FreshPrefs(const std::string& name, int sound = -1) {
    std::string path = ::testing::TempDir() + "/sound-" + name + "-" + std::to_string(::getpid()) + ".sqlite";
    std::remove(path.c_str());
    if (sound >= 0) {
        auto store = SqlitePrefsStore::Open(path);
        EXPECT_TRUE(store) << store.Message();
        if (store) {
            store.Value()->SetInt("Sound", sound);
        }
    }
    return path;
}

SoundRun PlayLevel1(const std::string& script, double seconds, const std::string& prefs) {
    std::string events = prefs + ".jsonl";
    CommandResult result = RunIsles("run --level 1 --seconds " + std::to_string(seconds) + " --input " +
                                    script + " --events " + events + " --prefs " + prefs);
    SoundRun run;
    EXPECT_EQ(result.status, 0) << result.errors;
    if (result.status != 0) {
        return run;
    }
    run.summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(run.summary["errors"], 0) << result.errors;
    std::ifstream file(events);
    for (std::string line; std::getline(file, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event["kind"] == "sound") {
            EXPECT_GT(event["fields"]["gain"].get<double>(), 0.0) << line;
            run.sounds.push_back({event["name"], event["time"]});
        }
    }
    return run;
}

std::vector<std::string> Names(const SoundRun& run) {
    std::vector<std::string> names;
    for (const Heard& heard : run.sounds) {
        names.push_back(heard.name);
    }
    return names;
}

int Count(const SoundRun& run, const std::string& name) {
    return static_cast<int>(
        std::count_if(run.sounds.begin(), run.sounds.end(), [&](const Heard& h) { return h.name == name; }));
}

// What the level's building sites need for their first level, from the summary of a run too
// short for anything to be paid.
nlohmann::json FirstNeeds(const std::string& site) {
    CommandResult result = RunIsles("run --level 1 --frames 2 --prefs " + FreshPrefs("needs"));
    EXPECT_EQ(result.status, 0);
    nlohmann::json summary = nlohmann::json::parse(LastLine(result.output));
    for (const nlohmann::json& house : summary["houses"]) {
        if (house["name"] == site) {
            return house["needs"];
        }
    }
    ADD_FAILURE() << "no building site named " << site;
    return {};
}

TEST(SoundEventsTest, ChoppingAndCarryingIsHeardAsTheStartTapThenHitsEachFollowedByItsPiecesLanding) {
    // Long enough for the felled tree to grow back and be hit again on a full back.
    SoundRun run = PlayLevel1(std::string(ISLES_TEST_DATA_DIR) + "/app/chop.json", 14, FreshPrefs("chop"));
    ASSERT_FALSE(run.sounds.empty());
    EXPECT_EQ(run.sounds.front().name, "Tap");
    EXPECT_NEAR(run.sounds.front().time, 0.3, 0.02) << "the tap that starts the level";
    EXPECT_THAT(Names(run), ::testing::Each(::testing::AnyOf("Tap", "HitWood", "PieceLand")));
    EXPECT_EQ(Count(run, "Tap"), 1);
    EXPECT_GT(Count(run, "HitWood"), 3);
    EXPECT_GT(Count(run, "PieceLand"), 0);
    // Pieces knocked off the tree fly onto the back in a moment: every landing follows a hit closely
    // (a piece is in the air, waits and flies for about 0.75 s).
    double lastHit = -1.0;
    for (const Heard& heard : run.sounds) {
        if (heard.name == "HitWood") {
            lastHit = heard.time;
        } else if (heard.name == "PieceLand") {
            ASSERT_GE(lastHit, 0.0) << "a landing before any hit at " << heard.time;
            EXPECT_LT(heard.time - lastHit, 1.0) << "a landing long after its hit at " << heard.time;
        }
    }
    // Pieces landing together are heard once; the full back takes nothing more.
    const nlohmann::json& player = run.summary["player"];
    EXPECT_EQ(player["carried"]["Wood"], player["limit"]);
    EXPECT_LE(Count(run, "PieceLand"), player["limit"].get<int>());
    EXPECT_EQ(run.sounds.back().name, "HitWood") << "hits on a full back land nothing";
}

TEST(SoundEventsTest, WithTheSoundSwitchedOffTheSameRunIsSilent) {
    struct Case {
        int stored;
        bool heard;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SoundRun run = PlayLevel1(std::string(ISLES_TEST_DATA_DIR) + "/app/chop.json", 4,
                                  FreshPrefs("switch", c.stored));
        EXPECT_EQ(!run.sounds.empty(), c.heard) << "stored Sound=" << c.stored;
    }
}

// Building the cannon is heard piece by piece; the cannon's release comes before the glide.
TEST(SoundEventsTest, EveryPiecePaidIsHeardArrivingThenTheCannonsReleaseAndTheGlide) {
    nlohmann::json needs = FirstNeeds("Cannon 1");
    int paid = 0;
    for (const auto& [kind, count] : needs.items()) {
        paid += count.get<int>();
    }
    ASSERT_GT(paid, 0);
    std::ifstream file(std::string(ISLES_TEST_DATA_DIR) + "/app/cannon.json");
    nlohmann::json input = nlohmann::json::parse(file);
    input["events"].push_back({{"t", 9.45}, {"tap", {360, 900}}});
    std::string script = ::testing::TempDir() + "/sound-cannon-" + std::to_string(::getpid()) + ".json";
    std::ofstream(script) << input.dump();
    SoundRun run = PlayLevel1(script, 13, FreshPrefs("cannon"));
    EXPECT_EQ(Count(run, "PieceDeliver"), paid);
    std::vector<std::string> names = Names(run);
    auto release = std::find(names.begin(), names.end(), "CannonRelease");
    ASSERT_NE(release, names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), "CannonRelease"), 1);
    EXPECT_EQ(std::find(release, names.end(), "PieceDeliver"), names.end()) << "all paid before the shot";
    EXPECT_NE(std::find(release, names.end(), "Glide"), names.end());
}

}  // namespace
}  // namespace isles
