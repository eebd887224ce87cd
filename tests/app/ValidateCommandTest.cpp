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
    EXPECT_THAT(ValidateContent(ISLES_CONTENT_DIR), ::testing::IsEmpty());
    CommandResult result = RunIsles("validate");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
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
