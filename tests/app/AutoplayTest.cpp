#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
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

// Each level played by the bot from a fresh start, bounded in game time: it wins, presses Next
// and the run ends there, before the next level loads.
TEST(AutoplayTest, TheBotClearsEachLevelWithinItsGameTime) {
    struct Case {
        int level;
        double budget;
        std::vector<std::string> islands;
    };
    const Case cases[] = {
        {1, 240.0, {"Island1", "Island2", "Island3"}},
    };
    for (const Case& c : cases) {
        std::string level = std::to_string(c.level);
        nlohmann::json summary =
            Autoplay("--level " + level + " --seed 3 --seconds " + std::to_string(c.budget),
                     "autoplay-level-" + level);
        ASSERT_TRUE(summary.is_object()) << "level " << level;
        EXPECT_EQ(summary["finished"], "won") << "level " << level;
        EXPECT_EQ(summary["autoplay"]["pressedNext"], true) << "level " << level;
        EXPECT_EQ(summary["scene"]["buildIndex"], c.level);
        EXPECT_LT(summary["seconds"].get<double>(), c.budget) << "the run ends at the press";
        EXPECT_EQ(summary["errors"], 0) << "level " << level;
        // Every island in the level's order; a fall or a defeat may send the character back.
        std::vector<std::string> visited;
        double spent = 0.0;
        for (const nlohmann::json& island : summary["autoplay"]["islands"]) {
            if (visited.empty() || visited.back() != island["name"]) {
                visited.push_back(island["name"]);
            }
            EXPECT_GT(island["seconds"].get<double>(), 0.0) << island.dump();
            spent += island["seconds"].get<double>();
        }
        for (const std::string& island : c.islands) {
            EXPECT_THAT(visited, ::testing::Contains(island)) << "level " << level;
        }
        EXPECT_EQ(visited.back(), c.islands.back()) << "level " << level;
        EXPECT_LE(spent, summary["seconds"].get<double>()) << "level " << level;
    }
}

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
