#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ValidateContent.h"
#include "engine/core/Log.h"
#include "game/GameClasses.h"
#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using ::testing::ElementsAre;
using testing::Lines;
using testing::RunIsles;

// The game's own content folder loads without a single problem.
TEST(ValidateCommandTest, TheShippedContentIsValid) {
    Log::SetConsoleEnabled(false);
    RegisterGameClasses();
    EXPECT_THAT(ValidateContent(ISLES_CONTENT_DIR).problems, ::testing::IsEmpty());
    CommandResult result = RunIsles("validate");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(Lines(result.output),
                ElementsAre(::testing::MatchesRegex("[0-9]+ content files checked, no problems")));
}

// How the game's objects belong together: every destroyable object in a region, siblings named
// apart, and no two house areas of one name, in one level or across levels. Each line names the
// object by index and name.
TEST(ValidateCommandTest, ObjectsThatDoNotBelongTogetherAreNamed) {
    CommandResult result = RunIsles("validate " + std::string(ISLES_TEST_DATA_DIR) + "/content_checks");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(
        Lines(result.output),
        ElementsAre(
            "scenes/LevelA.json: objects[0] \"Island\".children[2] \"Rock\": has the same name as its "
            "sibling objects[0] \"Island\".children[1] \"Rock\"; paths and saved progress cannot tell "
            "them apart",
            "scenes/LevelA.json: objects[2] \"Tree 3\": is a destroyable object outside any region (no "
            "RegionManager above it)",
            "scenes/LevelB.json: objects[0] \"Farm\": a house area named 'Farm' like the one at "
            "scenes/LevelA.json: objects[1] \"Farm\"",
            "scenes/LevelB.json: objects[2] \"Old Barn\": a house area named 'Barn' like the one at "
            "objects[1] \"Barn\""));
}

// Each problem is one line on standard output, and the status says there were problems.
TEST(ValidateCommandTest, AProblemIsOneLineAndExitsWithOne) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "validate-broken";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["Bad.json"]})";
    std::ofstream(dir / "scenes/Bad.json") << R"({"objects": [{"name": "A", "layer": 40}]})";
    CommandResult result = RunIsles("validate " + dir.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(
        Lines(result.output),
        ElementsAre("scenes/Bad.json: objects[0] \"A\".layer: expected a layer from 0 to 31, not 40"));
}

}  // namespace
}  // namespace isles
