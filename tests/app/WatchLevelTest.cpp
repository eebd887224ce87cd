#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

#include "app/SceneLoadRecorder.h"
#include "engine/ContentSetup.h"
#include "engine/assets/SceneHotReload.h"
#include "engine/core/Scene.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/prefs/ScopedPrefs.h"
#include "game/GameClasses.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

namespace fs = std::filesystem;
using testing::TestWorld;

// Level 1 played from a copy of the game's content, with hot reload on.
class WatchLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        PlatformCalls::Clear();
        dir = fs::temp_directory_path() /
              ("isles-watch-level-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(dir);
        fs::copy(ISLES_CONTENT_DIR, dir, fs::copy_options::recursive);
        t.world.AddSystem(std::make_unique<SceneLoadRecorder>());
        ASSERT_TRUE(EventLog::Open((dir.string() + "-events.jsonl"), t.world));
        ASSERT_TRUE(PlayContent(t.world, dir));
        ASSERT_TRUE(EnableHotReload(t.world, 0.0f));
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
    }
    void TearDown() override {
        EventLog::Close();
        t.world.Scenes().SetBuildList({});
        fs::remove_all(dir);
        fs::remove(dir.string() + "-events.jsonl");
    }
    // The fields of the scene loads in the events file.
    std::vector<nlohmann::json> SceneLoads() {
        EXPECT_TRUE(EventLog::Close());
        std::vector<nlohmann::json> loads;
        std::ifstream file(dir.string() + "-events.jsonl");
        for (std::string line; std::getline(file, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event["kind"] == "scene") {
                loads.push_back(event["fields"]);
            }
        }
        return loads;
    }
    // Saves a content file again unchanged, as an editor does.
    void Touch(const std::string& file) {
        fs::path path = dir / file;
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(++saves));
    }
    std::size_t LevelStarts() const {
        std::size_t starts = 0;
        for (const PlatformCall& call : PlatformCalls::OfKind("analytics")) {
            starts += call.name == "Tarsel.LevelStart" ? 1 : 0;
        }
        return starts;
    }

    ScopedPrefs prefs;
    TestWorld t;
    fs::path dir;
    int saves = 0;
};

TEST_F(WatchLevelTest, SavingAPrefabOrAssetOfTheLevelReloadsItAsTheSameAttempt) {
    t.Seconds(1.0f);
    ASSERT_EQ(LevelStarts(), 1u);
    ASSERT_EQ(prefs.Store().GetInt("Attempt"), 1);
    // The piece prefab is named by the tree prefab only, the region asset by the level.
    for (const char* file : {"prefabs/PieceWood.json", "assets/ForestRegion.json"}) {
        Ref<GameObject> tree(t.scene().FindObject("Forest/Tree 0"));
        ASSERT_TRUE(tree) << file;
        Touch(file);
        t.Seconds(0.5f);
        EXPECT_FALSE(tree) << file;
        EXPECT_TRUE(t.scene().IsReload()) << file;
        EXPECT_EQ(t.scene().Name(), "Level1");
    }
    EXPECT_EQ(LevelStarts(), 1u);
    EXPECT_EQ(prefs.Store().GetInt("Attempt"), 1);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
    // The events file tells the reloads from the visit.
    EXPECT_EQ(SceneLoads(), (std::vector<nlohmann::json>{{{"buildIndex", 1}},
                                                         {{"buildIndex", 1}, {"reload", true}},
                                                         {{"buildIndex", 1}, {"reload", true}}}));
}

}  // namespace
}  // namespace isles
