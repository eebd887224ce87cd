/*
 * Runs the shot command as a separate process, then checks the exit status, the messages and the
 * picture files left on disk. Size is read straight from the PNG header, while the button test
 * decodes the whole picture and samples single pixels at places computed from the screen size.
 * Pictures go to fixed names in the temporary folder, so several tests delete old files first to
 * keep an earlier run from deciding the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // Width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then two 4-byte numbers.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof(header));
    // A read that comes up short sets the stream's fail state, so this covers both a file that is
    // absent and one under 24 bytes.
    ASSERT_TRUE(png) << "no PNG written";
    // The signature's first byte is not a letter; the text "PNG" begins at index 1.
    EXPECT_EQ(header[1], 'P');
    // The width and height are big-endian words of the IHDR chunk.
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 90);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 160);
}

// Several pictures along one run, in the order of their times whatever the order given.
TEST(ShotCommandTest, PicturesAlongOneRunAreTakenAtEachTime) {
    std::string early = ::testing::TempDir() + "/shot-early.png";
    std::string late = ::testing::TempDir() + "/shot-late.png";
    std::remove(early.c_str());
    std::remove(late.c_str());
    // Times and files pair up by position: 0.5 goes with the late file and 0.2 with the early one,
    // deliberately given out of order.
    CommandResult result =
        RunIsles("shot --level 1 --size 90x160 --at 0.5 --out " + late + " --at 0.2 --out " + early +
                 " --prefs " + ::testing::TempDir() + "/shot-along.sqlite");
    ASSERT_EQ(result.status, 0) << result.errors;
    std::vector<std::string> lines = Lines(result.errors);
    // Stepping back two from the end is only valid with at least two lines. Looking at just the
    // last two lets other messages come before them.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(lines.end() - 2, lines.end()),
                ElementsAre("isles: wrote " + early + " (90x160, at 0.2 s)",
                            "isles: wrote " + late + " (90x160, at 0.5 s)"));
    EXPECT_TRUE(std::ifstream(early));
    EXPECT_TRUE(std::ifstream(late));
}

// The round settings button at the top left, seen in pictures of a phone, a tall phone, a tablet
// and a landscape screen: it lies inside each picture, clear of the top edge, and stays round.
TEST(ShotCommandTest, OnEveryScreenShapeTheSettingsButtonIsInsideThePictureAndRound) {
    std::string script = ::testing::TempDir() + "/shapes-start.json";
    std::ofstream(script) << R"({"events": [{"t": 0.3, "tap": [360, 640]}]})";
    // Only the first pair spells out its type; the list takes its element type from it and the
    // remaining braces convert to that.
    for (auto [width, height] : {std::pair{720, 1280}, {1080, 2340}, {1536, 2048}, {1280, 720}}) {
        std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        std::string out = ::testing::TempDir() + "/shape-" + size + ".png";
        std::string prefs = ::testing::TempDir() + "/shape-" + size + ".sqlite";
        // Starting without stored preferences keeps an earlier run's settings out of the picture.
        std::remove(prefs.c_str());
        ASSERT_EQ(RunIsles("shot --level 1 --at 1 --input " + script + " --size " + size + " --out " + out +
                           " --prefs " + prefs)
                      .status,
                  0);
        int w = 0;
        int h = 0;
        int channels = 0;
        // Asking for 3 channels gives three bytes per pixel whatever the file holds, and the
        // sampling below relies on that. The smart pointer frees the pixels even when an assertion
        // leaves the test early.
        std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(out.c_str(), &w, &h, &channels, 3),
                                                         stbi_image_free);
        ASSERT_NE(pixels, nullptr);
        // The sampling indexes by the decoded width but computes its places from the requested
        // size, so a mismatch must stop the test before it reads wrong or out-of-range pixels.
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        // The button's dark blue, over whatever is behind it; the scene around is far brighter.
        auto onButton = [&](float x, float y) {
            const stbi_uc* p = pixels.get() + (static_cast<int>(y) * w + static_cast<int>(x)) * 3;
            return p[0] < 110 && p[1] < 110 && p[2] < 130 && p[2] >= p[0];
        };
        // The layout's scale, and the button's centre and radius in the picture (row 0 on top).
        float scale = std::min(width / 720.0f, height / 1280.0f);
        // The tighter side sets the scale, and the centre is measured from the top left corner.
        // For 1080x2340 the scale is min(1.5, 1.83) = 1.5, giving centre (108, 180) and radius 72;
        // for 1280x720 it is 0.5625, giving (40.5, 67.5) and 27.
        float x = 72.0f * scale;
        float y = 120.0f * scale;
        float r = 48.0f * scale;
        // Points at three quarters of the radius must be dark in all four directions, so a button
        // squashed along one axis fails here.
        for (auto [dx, dy] : {std::pair{0.75f, 0.0f}, {-0.75f, 0.0f}, {0.0f, 0.75f}, {0.0f, -0.75f}}) {
            EXPECT_TRUE(onButton(x + dx * r, y + dy * r)) << "inside at " << dx << ", " << dy;
        }
        // These points lie beyond the rim; the diagonal one is about 1.41 radii out, where a
        // square button's corner would reach. The upward one sits at 120 - 1.3 * 48 = 57.6 layout
        // units, still inside the picture, so seeing scene there shows the button is clear of the
        // top edge.
        for (auto [dx, dy] : {std::pair{1.3f, 0.0f}, {0.0f, 1.3f}, {0.0f, -1.3f}, {1.0f, 1.0f}}) {
            EXPECT_FALSE(onButton(x + dx * r, y + dy * r)) << "outside at " << dx << ", " << dy;
        }
    }
}

TEST(ShotCommandTest, BadArgumentsExitWithTwoAndOneLineReason) {
    std::string out = ::testing::TempDir() + "/never.png";
    struct Case {
        std::string arguments;
        std::string reason;
    };
    // The cases cover text that is no size, sides below and above the limits, numbers that are
    // negative, not a number or too large, a missing output, and two times with a single file.
    const Case cases[] = {
        {"shot --size big --out " + out, "isles: --size must look like 720x1280, not 'big'"},
        {"shot --size 0x1280 --out " + out,
         "isles: --size must be from 1x1 to 8192x8192 pixels, not '0x1280'"},
        {"shot --size 720x99999 --out " + out,
         "isles: --size must be from 1x1 to 8192x8192 pixels, not '720x99999'"},
        {"shot --seed -5 --out " + out,
         "isles: --seed: must be a whole number from 0 to 18446744073709551615, not '-5' (see isles --help)"},
        {"shot --at -2 --out " + out,
         "isles: --at: must be a number of seconds from 0 to 1000000, not '-2' (see isles --help)"},
        {"shot --at nan --out " + out,
         "isles: --at: must be a number of seconds from 0 to 1000000, not 'nan' (see isles --help)"},
        {"shot --at 1e30 --out " + out,
         "isles: --at: must be a number of seconds from 0 to 1000000, not '1e30' (see isles --help)"},
        {"shot --level 1", "isles: --out is required (see isles --help)"},
        {"shot --at 1 --at 2 --out " + out,
         "isles: --out must name one file for each --at: 2 times, 1 files"},
    };
    for (const Case& c : cases) {
        CommandResult result = RunIsles(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        // Matching the whole list of lines means a second error line fails the case as well.
        EXPECT_THAT(Lines(result.errors), ElementsAre(c.reason)) << c.arguments;
        EXPECT_EQ(result.output, "") << c.arguments;
    }
    // The cases that name an output share this path, so one check after the loop covers them
    // together.
    EXPECT_FALSE(std::ifstream(out)) << "nothing is written";
}

TEST(ShotCommandTest, TheInspectorCanShowAnObjectSelectedAndRefusesOneThatIsNotThere) {
    std::string out = ::testing::TempDir() + "/inspect.png";
    std::string prefs = " --prefs " + ::testing::TempDir() + "/inspect.sqlite";
    std::remove(out.c_str());
    // The failing run comes first because both runs write to the same path; after a successful
    // one, the file's absence could no longer be checked. An unknown object exits with 1, unlike
    // the 2 for malformed arguments.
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
