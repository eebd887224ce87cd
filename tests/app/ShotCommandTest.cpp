#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/app/IslesProcess.h"

namespace isles {
namespace {

using testing::CommandResult;
using ::testing::ElementsAre;
using testing::LastLine;
using testing::Lines;
using testing::RunIsles;

TEST(ShotCommandTest, WritesAPictureOfTheRequestedSize) {
    std::string out = ::testing::TempDir() + "/shot.png";
    std::remove(out.c_str());
    CommandResult result = RunIsles("shot --level 1 --at 0.5 --size 90x160 --out " + out + " --prefs " +
                                    ::testing::TempDir() + "/shot.sqlite");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(LastLine(result.errors), "isles: wrote " + out + " (90x160, at 0.5 s)");
    std::ifstream png(out, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof(header));
    ASSERT_TRUE(png) << "no PNG written";
    EXPECT_EQ(header[1], 'P');
    // The width and height are big-endian words of the IHDR chunk.
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 90);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 160);
}

TEST(ShotCommandTest, BadArgumentsExitWithTwoAndOneLineReason) {
    std::string out = ::testing::TempDir() + "/never.png";
    struct Case {
        std::string arguments;
        std::string reason;
    };
    const Case cases[] = {
        {"shot --size big --out " + out, "isles: --size must look like 720x1280, not 'big'"},
        {"shot --at -2 --out " + out,
         "isles: --at: must be a number of seconds from 0 to 1000000, not '-2' (see isles --help)"},
        {"shot --at nan --out " + out,
         "isles: --at: must be a number of seconds from 0 to 1000000, not 'nan' (see isles --help)"},
        {"shot --at 1e30 --out " + out,
         "isles: --at: must be a number of seconds from 0 to 1000000, not '1e30' (see isles --help)"},
        {"shot --level 1", "isles: --out is required (see isles --help)"},
    };
    for (const Case& c : cases) {
        CommandResult result = RunIsles(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_THAT(Lines(result.errors), ElementsAre(c.reason)) << c.arguments;
        EXPECT_EQ(result.output, "") << c.arguments;
    }
    EXPECT_FALSE(std::ifstream(out)) << "nothing is written";
}

TEST(ShotCommandTest, TheInspectorCanShowAnObjectSelectedAndRefusesOneThatIsNotThere) {
    std::string out = ::testing::TempDir() + "/inspect.png";
    std::string prefs = " --prefs " + ::testing::TempDir() + "/inspect.sqlite";
    std::remove(out.c_str());
    CommandResult missing =
        RunIsles("shot --level 1 --at 0.2 --size 90x160 --inspect 'No such thing' --out " + out + prefs);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(LastLine(missing.errors), "isles: --inspect: the scene has no object 'No such thing'");
    EXPECT_FALSE(std::ifstream(out).good()) << "no picture for a missing object";
    CommandResult shown =
        RunIsles("shot --level 1 --at 0.2 --size 90x160 --inspect 'Cannon 1' --out " + out + prefs);
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(std::ifstream(out).good());
}

}  // namespace
}  // namespace isles
