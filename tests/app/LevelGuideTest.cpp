#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using testing::LastLine;
using testing::RunIsles;

// The scene objects a guide shows in its ```json blocks, in order; a block holds one object or a
// list of them.
std::vector<nlohmann::json> GuideObjects(const std::string& markdown) {
    std::vector<nlohmann::json> objects;
    const std::string open = "```json\n";
    for (std::size_t start = markdown.find(open); start != std::string::npos;
         start = markdown.find(open, start)) {
        start += open.size();
        std::size_t end = markdown.find("\n```", start);
        nlohmann::json block = nlohmann::json::parse(markdown.substr(start, end - start));
        if (block.is_array()) {
            objects.insert(objects.end(), block.begin(), block.end());
        } else {
            objects.push_back(block);
        }
        start = end;
    }
    return objects;
}

// docs/levels.md builds the level content/scenes/Meadow.json block by block: the blocks are the
// file, in its order, and the level it builds loads, plays without a problem and can be won.
TEST(LevelGuideTest, TheGuideShowsTheWholeLevelItBuildsAndThatLevelCanBeWon) {
    std::ifstream guideFile(std::string(ISLES_CONTENT_DIR) + "/../docs/levels.md");
    ASSERT_TRUE(guideFile.good());
    std::stringstream guide;
    guide << guideFile.rdbuf();
    std::ifstream levelFile(std::string(ISLES_CONTENT_DIR) + "/scenes/Meadow.json");
    const nlohmann::json level = nlohmann::json::parse(levelFile);

    const std::vector<nlohmann::json> shown = GuideObjects(guide.str());
    const nlohmann::json& objects = level["objects"];
    ASSERT_EQ(shown.size(), objects.size()) << "the guide shows a different number of top-level objects";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], objects[i]) << "block for objects[" << i << "] " << objects[i]["name"];
    }

    std::string prefs = ::testing::TempDir() + "/meadow-" + std::to_string(::getpid()) + ".sqlite";
    CommandResult result = RunIsles("run --scene Meadow --seconds 3 --prefs " + prefs);
    ASSERT_EQ(result.status, 0) << result.errors;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(summary["errors"], 0) << result.errors;
    EXPECT_EQ(summary["warnings"], 0) << result.errors;
    EXPECT_EQ(summary["houses"].size(), 2u) << summary["houses"].dump();
    // Two guards and the dragon.
    EXPECT_EQ(summary["enemies"]["alive"], 3);
    // The character stands on the home island, where it started.
    EXPECT_NEAR(summary["player"]["position"][1].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(summary["player"]["position"][2].get<double>(), -3.0, 0.05);

    // Built as the guide says, the level can be won: the bot gathers, builds the cannon, flies
    // over and kills the dragon within four minutes of game time.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::remove((prefs + suffix).c_str());
    }
    result = RunIsles("run --autoplay --scene Meadow --seed 3 --seconds 240 --prefs " + prefs);
    ASSERT_EQ(result.status, 0) << result.errors;
    const nlohmann::json played = nlohmann::json::parse(LastLine(result.output));
    EXPECT_EQ(played["finished"], "won") << played.dump();
    EXPECT_EQ(played["errors"], 0) << result.errors;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::remove((prefs + suffix).c_str());
    }
}

}  // namespace
}  // namespace isles
