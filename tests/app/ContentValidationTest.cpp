/*
 * Breaks one field at a time in a copy of the game's content and puts that copy through two
 * readers: the content check, which must report exactly the expected line, and real play, which
 * must go on with one warning and no error. The expected line serves both, since the warning has
 * to start with the same words. Each case has its own folder, preferences and world, so nothing
 * carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ContentSetup.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ValidateContent.h"
#include "engine/core/Log.h"
#include "engine/prefs/ScopedPrefs.h"
#include "game/GameClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

// Values that would let a count, a speed or a health run away: the content check refuses each,
// naming the file, the path and the allowed range, while the game plays the same content with
// the nearest sane value and one warning.
TEST(ContentValidationTest, ValuesOutsideTheirRangesAreRefusedByTheCheckAndClampedInPlay) {
    Log::SetConsoleEnabled(false);
    RegisterGameClasses();
    struct Case {
        std::string file;
        std::string field;
        nlohmann::json value;
        std::string line;
    };
    // The pairs show that one line is expected per field even when both numbers are too large, as
    // in {100000, 100000}, and that {5, 1} fails on order alone, as both lie within 0 to 20. 1e308
    // fits a double but not a float.
    const std::vector<Case> cases{
        {"ForestRegion.json", "ResourcesCountRange", nlohmann::json::array({100000, 100000}),
         "assets/ForestRegion.json: fields.ResourcesCountRange: 100000 is out of range (allowed: 0 to 20, "
         "each "
         "number at least the one before)"},
        {"ForestRegion.json", "ResourcesCountRange", nlohmann::json::array({0, 100000000}),
         "assets/ForestRegion.json: fields.ResourcesCountRange: 100000000 is out of range (allowed: 0 to 20, "
         "each number at least the one before)"},
        {"StoneRegion.json", "ResourcesCountRange", nlohmann::json::array({5, 1}),
         "assets/StoneRegion.json: fields.ResourcesCountRange: 1 is less than the number before it (allowed: "
         "0 "
         "to 20, each number at least the one before)"},
        {"PlayerConfig.json", "speed", 1e308,
         "assets/PlayerConfig.json: fields.speed: 1e+308 is out of range (allowed: 0 to 10000)"},
        {"PlayerConfig.json", "Health", -1,
         "assets/PlayerConfig.json: fields.Health: -1 is out of range (allowed: 1 to 1000000)"},
        {"PlayerConfig.json", "resourceLimit", -2147483648LL,
         "assets/PlayerConfig.json: fields.resourceLimit: -2147483648 is out of range (allowed: 0 to 1000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing::TempFolder folder;
        std::filesystem::copy(ISLES_CONTENT_DIR, folder.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::path asset = folder.Path() / "assets" / c.file;
        nlohmann::json document = nlohmann::json::parse(std::ifstream(asset));
        document["fields"][c.field] = c.value;
        // The unnamed stream closes at the end of this statement, so the whole file is written out
        // before the check reads it.
        std::ofstream(asset) << document.dump(2);

        EXPECT_THAT(ValidateContent(folder.Path()).problems, ::testing::ElementsAre(c.line));

        ScopedPrefs prefs;
        testing::TestWorld t;
        ASSERT_TRUE(PlayContent(t.world, folder.Path()));
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
        t.Frames(2);
        // Keeps the text before the allowed range: for Health that is "assets/PlayerConfig.json:
        // fields.Health: -1 is out of range". Play's warning may end in its own way.
        const std::string said = c.line.substr(0, c.line.find(" ("));
        std::vector<std::string> warnings = t.log.Texts(LogLevel::Warning);
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [&](const std::string& text) { return text.starts_with(said); }),
                  1);
        EXPECT_THAT(t.log.Texts(LogLevel::Error), ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace isles
