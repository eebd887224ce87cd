/*
 * Runs the built executable as a child process through RunIsles and checks its exit status and
 * what lands on each of its two output streams, which are captured apart so that text on the wrong
 * one fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Lines;
using testing::RunIsles;

// A command line that names no command, or a wrong one, exits with 2 and says why on one line.
TEST(CliTest, AMissingOrUnknownCommandExitsWithTwoAndOneLine) {
    for (const std::string arguments : {"", "nosuch", "--bogus"}) {
        CommandResult result = RunIsles(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        ASSERT_EQ(Lines(result.errors).size(), 1u) << arguments << ": " << result.errors;
        EXPECT_THAT(result.errors, ::testing::StartsWith("isles: ")) << arguments;
        EXPECT_THAT(result.errors, HasSubstr("(see isles --help)")) << arguments;
        EXPECT_EQ(result.output, "") << arguments;
    }
    // With no arguments the whole line is fixed, wording included; the loop above pins only its
    // start and the hint.
    EXPECT_THAT(Lines(RunIsles("").errors),
                ElementsAre("isles: A subcommand is required (see isles --help)"));
}

TEST(CliTest, HelpListsTheCommandsAndExitsWithZero) {
    CommandResult result = RunIsles("--help");
    EXPECT_EQ(result.status, 0);
    for (const char* command : {"run", "play", "shot", "validate", "save-dump"}) {
        EXPECT_THAT(result.output, HasSubstr(command));
    }
    // Help that was asked for is an answer, not an error.
    EXPECT_EQ(result.errors, "");
}

}  // namespace
}  // namespace isles
