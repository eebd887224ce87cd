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

    // Rewrites a content file ("scenes/Second.json" or just "Second.json" for a scene) and moves
    // its modification time on, as an editor's save would.
    void Save(const std::string& file, const std::string& text) {
        fs::path path = dir / (file.find('/') == std::string::npos ? "scenes/" + file : file);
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

// A broken save of the scene file, or of a prefab it uses, keeps the running scene; the broken
// version is not tried again on every poll, and the mended one is loaded.
TEST_F(HotReloadTest, ABrokenSaveKeepsTheOldSceneUntilTheFileIsMended) {
    struct Case {
        const char* file;
        const char* broken;
        const char* mended;
        const char* mendedObject;
    };
    // The prefab's case comes first: mending it brings the holder back, which the scene's case
    // then replaces.
    for (const Case& c : {
             Case{"prefabs/Crate.json", R"({"root": {"name": "Crate",}})", R"({"root": {"name": "Crate"}})",
                  "Holder"},
             Case{"scenes/Second.json", R"({"objects": [{"name": "Renamed",}]})",
                  R"({"objects": [{"name": "Mended"}]})", "Mended"},
         }) {
        SCOPED_TRACE(c.file);
        Ref<GameObject> holder(t.scene().FindObject("Holder"));
        ASSERT_TRUE(holder);
        Save(c.file, c.broken);
        t.Frames(2);
        EXPECT_TRUE(holder);
        EXPECT_TRUE(t.log.Contains(LogLevel::Error, std::string(c.file) + ": not valid JSON"));

        std::size_t errorsSoFar = t.log.Count(LogLevel::Error);
        t.Frames(5);
        EXPECT_EQ(t.log.Count(LogLevel::Error), errorsSoFar);
        EXPECT_TRUE(holder);

        Save(c.file, c.mended);
        t.Frames(2);
        EXPECT_FALSE(holder);
        EXPECT_NE(t.scene().FindObject(c.mendedObject), nullptr);
    }
}

// Second.json's holder names the asset Fast.json, which names Other.json and the prefab
// Crate.json; Stack.json is used by nothing there.
TEST_F(HotReloadTest, AChangedPrefabOrAssetTheSceneUsesReloadsItWithTheNewContent) {
    EXPECT_FALSE(t.scene().IsReload());
    Ref<GameObject> holder(t.scene().FindObject("Holder"));
    Save("prefabs/Stack.json", R"({"root": {"name": "Stack"}})");
    t.Frames(3);
    EXPECT_TRUE(holder);

    Save("assets/Other.json", R"({"class": "FixtureOtherConfig", "fields": {"value": 43}})");
    t.Frames(2);
    EXPECT_FALSE(holder);
    EXPECT_TRUE(t.scene().IsReload());
    auto* links = t.scene().FindObject("Holder")->GetComponent<testing::FixtureLinks>();
    ASSERT_NE(links->_config, nullptr);
    // The asset that names the changed one is read anew too, so it holds the new value.
    EXPECT_EQ(links->_config->other->value, 43);
    EXPECT_TRUE(t.log.Contains(LogLevel::Info, "assets/Other.json changed; reloading scene 'Second'"));

    // A prefab named only through the asset counts as well, and so does a later save.
    holder = Ref<GameObject>(t.scene().FindObject("Holder"));
    std::ifstream crateFile(dir / "prefabs" / "Crate.json");
    std::string crate((std::istreambuf_iterator<char>(crateFile)), std::istreambuf_iterator<char>());
    Save("prefabs/Crate.json", crate.replace(crate.find("\"lid\""), 5, "\"new\""));
    t.Frames(2);
    EXPECT_FALSE(holder);
    links = t.scene().FindObject("Holder")->GetComponent<testing::FixtureLinks>();
    const GameObject* lid = links->_config->spawn.Template()->GetTransform()->Find("Lid")->GetGameObject();
    EXPECT_EQ(lid->GetComponent<testing::FixtureValues>()->_label, "new");
}

}  // namespace
}  // namespace isles
