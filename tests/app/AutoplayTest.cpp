#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using testing::LastLine;
using testing::RunIsles;

nlohmann::json Autoplay(const std::string& arguments, const std::string& prefsName) {
    std::string prefs = ::testing::TempDir() + "/" + prefsName + ".sqlite";
    std::remove(prefs.c_str());
    CommandResult result = RunIsles("run --autoplay --prefs " + prefs + " " + arguments);
    EXPECT_EQ(result.status, 0) << result.errors;
    return nlohmann::json::parse(LastLine(result.output), nullptr, false);
}

// A level, the game seconds the bot may take to clear it from a fresh start, and its islands in
// the order they are reached.
struct LevelCase {
    int level;
    double budget;
    std::vector<std::string> islands;
};

// Names the case in test listings instead of dumping its bytes, padding included.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "level " << c.level << " within " << c.budget << " s";
}

class AutoplayLevelTest : public ::testing::TestWithParam<LevelCase> {};

// The bot wins, presses Next, and the run ends there, before the next level loads. The last
// level's enemies may send the character back to the start on the way, but its budget leaves no
// room for an island that defeats the character again and again.
TEST_P(AutoplayLevelTest, TheBotClearsTheLevelWithinItsGameTime) {
    const LevelCase& c = GetParam();
    std::string level = std::to_string(c.level);
    nlohmann::json summary = Autoplay("--level " + level + " --seed 3 --seconds " + std::to_string(c.budget),
                                      "autoplay-level-" + level);
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["finished"], "won");
    EXPECT_EQ(summary["autoplay"]["pressedNext"], true);
    EXPECT_EQ(summary["scene"]["buildIndex"], c.level);
    EXPECT_LT(summary["seconds"].get<double>(), c.budget) << "the run ends at the press";
    EXPECT_EQ(summary["errors"], 0);
    // Every island in the level's order; a fall or a defeat may send the character back to one
    // it has seen, and the level ends on the last.
    std::vector<std::string> reached;
    std::string last;
    double spent = 0.0;
    for (const nlohmann::json& island : summary["autoplay"]["islands"]) {
        last = island["name"];
        if (std::find(reached.begin(), reached.end(), last) == reached.end()) {
            reached.push_back(last);
        }
        EXPECT_GE(island["seconds"].get<double>(), 0.0) << island.dump();
        spent += island["seconds"].get<double>();
    }
    EXPECT_EQ(reached, c.islands) << summary["autoplay"].dump();
    EXPECT_EQ(last, c.islands.back());
    EXPECT_LE(spent, summary["seconds"].get<double>());
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevelTest,
                         ::testing::Values(LevelCase{1, 240.0, {"Island1", "Island2", "Island3"}},
                                           LevelCase{2, 300.0, {"Island1", "Island2", "Island3", "Island4"}},
                                           LevelCase{3, 200.0, {"Island1", "Island2", "Island3", "Island4"}}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(AutoplayTest, TheSameSeedPlaysTheSameRun) {
    nlohmann::json first = Autoplay("--level 1 --seed 5 --seconds 25", "autoplay-same-1");
    nlohmann::json second = Autoplay("--level 1 --seed 5 --seconds 25", "autoplay-same-2");
    ASSERT_TRUE(first.is_object() && second.is_object());
    EXPECT_EQ(first["stateHash"], second["stateHash"]);
    EXPECT_EQ(first["autoplay"], second["autoplay"]);
    EXPECT_NE(first["player"]["position"], (nlohmann::json{0, 0, -3})) << "the bot moved the character";
}

}  // namespace
}  // namespace isles
