#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ContentLibrary.h"
#include "engine/assets/SceneHotReload.h"
#include "tests/engine/assets/FixtureClasses.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::FixtureContent;
using testing::TestWorld;
namespace fs = std::filesystem;

class HotReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::RegisterFixtureClasses();
        dir = fs::temp_directory_path() /
              ("isles-hot-reload-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(FixtureContent(), dir, fs::copy_options::recursive);
        ASSERT_TRUE(UseContent(t.world, dir));
        ASSERT_TRUE(EnableHotReload(t.world, 0.0f));
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Rewrites a scene file and moves its modification time on, as an editor's save would.
    void Save(const std::string& file, const std::string& text) {
        fs::path path = dir / "scenes" / file;
        auto before = fs::last_write_time(path);
        std::ofstream(path, std::ios::trunc) << text;
        fs::last_write_time(path, before + std::chrono::seconds(++saves));
    }

    TestWorld t;
    fs::path dir;
    int saves = 0;
};

TEST_F(HotReloadTest, AChangedSceneFileReplacesTheActiveScene) {
    Ref<GameObject> holder(t.scene().FindObject("Holder"));
    ASSERT_TRUE(holder);

    // Another scene's file changing leaves the active scene alone.
    Save("Main.json", R"({"objects": [{"name": "Elsewhere"}]})");
    t.Frames(3);
    EXPECT_TRUE(holder);

    Save("Second.json", R"({"objects": [{"name": "Renamed"}, {"name": "Added"}]})");
    t.Frames(2);
    EXPECT_FALSE(holder);
    EXPECT_EQ(t.scene().BuildIndex(), 1);
    EXPECT_NE(t.scene().FindObject("Renamed"), nullptr);
    EXPECT_NE(t.scene().FindObject("Added"), nullptr);
}

TEST_F(HotReloadTest, ABrokenSaveKeepsTheOldSceneUntilTheFileIsMended) {
    Ref<GameObject> holder(t.scene().FindObject("Holder"));
    Save("Second.json", R"({"objects": [{"name": "Renamed",}]})");
    t.Frames(2);
    EXPECT_TRUE(holder);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "scenes/Second.json: not valid JSON"));

    // The broken version is not tried again on every poll.
    std::size_t errorsSoFar = t.log.Count(LogLevel::Error);
    t.Frames(5);
    EXPECT_EQ(t.log.Count(LogLevel::Error), errorsSoFar);
    EXPECT_TRUE(holder);

    Save("Second.json", R"({"objects": [{"name": "Mended"}]})");
    t.Frames(2);
    EXPECT_FALSE(holder);
    EXPECT_NE(t.scene().FindObject("Mended"), nullptr);
}

}  // namespace
}  // namespace isles
