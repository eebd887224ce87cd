/*
 * Runs the built game's play command as a child process and judges it by exit status and error
 * text. The window tests run it on a virtual X display through a shell and skip themselves when
 * the tools are absent; the argument test goes through RunIsles and compares standard error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using ::testing::ElementsAre;
using testing::kWindowEnvironment;
using testing::Lines;
using testing::RunIsles;

TEST(PlayCommandTest, WindowOpensPlaysAndClosesCleanlyUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    std::string prefs = ::testing::TempDir() + "/play.sqlite";
    // The option -a picks a free display number, so a display already in use does not clash. Both
    // output streams are discarded, which leaves the exit status as the only evidence.
    std::string command = kWindowEnvironment + "xvfb-run -a -s '-screen 0 800x1400x24' " +
                          std::string(ISLES_BINARY) + " play --level 1 --quit-after 2 --prefs " + prefs +
                          " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The window stays open far longer than the test waits: only the Escape key can end it in time.
TEST(PlayCommandTest, EscapeClosesTheWindowWithStatusZeroUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    std::string prefs = ::testing::TempDir() + "/play-escape.sqlite";
    std::string play = std::string(ISLES_BINARY) + " play --level 1 --quit-after 120 --prefs " + prefs;
    // The single quotes leave $! to the inner shell, where it is the background game's process id;
    // wait then hands the game's own status out through xvfb-run and timeout. The 60 second limit
    // falls before --quit-after 120, so a missed key ends in 124.
    std::string command = kWindowEnvironment + "timeout 60 xvfb-run -a -s '-screen 0 800x1400x24' sh -c '" +
                          play +
                          " > /dev/null 2>&1 & sleep 1; xdotool search --sync --name Isles key Escape;"
                          " wait $!' > /dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "124 means Escape did not close the window";
}

// Option mistakes are caught before a window opens, so these need no display.
TEST(PlayCommandTest, BadArgumentsExitWithTwoAndOneLineReason) {
    struct Case {
        std::string arguments;
        std::string reason;
    };
    const Case cases[] = {
        {"play --quit-after -1",
         "isles: --quit-after: must be a number of 0 or more, not '-1' (see isles --help)"},
        {"play --width 10", "isles: --width: Value 10 not in range 200 to 8192 (see isles --help)"},
    };
    for (const Case& c : cases) {
        CommandResult result = RunIsles(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        // ElementsAre with one element also fails on extra lines.
        EXPECT_THAT(Lines(result.errors), ElementsAre(c.reason)) << c.arguments;
    }
}

}  // namespace
}  // namespace isles
