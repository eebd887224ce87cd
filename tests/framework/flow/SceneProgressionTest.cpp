#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/ScopedPrefs.h"
#include "framework/flow/SceneProgression.h"
#include "tests/framework/flow/FlowLevels.h"

namespace isles {
namespace {

using testing::AnalyticsCalls;
using ::testing::ElementsAre;
using testing::FlowBuild;
using ::testing::IsEmpty;
using testing::TestWorld;

constexpr const char* kCurrent = "CurrentScene";
constexpr const char* kTotal = "TotalFinishedScenes";

class SceneProgressionTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformCalls::Clear(); }

    // Loads a build of the boot scene and levelCount levels at buildIndex and starts its container.
    void Open(int buildIndex, int levelCount = 3) {
        t.world.Scenes().SetBuildList(FlowBuild(levelCount));
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(buildIndex));
        t.Frames(1);
    }
    SceneProgression& Progression() { return *t.scene().FindObjectOfType<SceneProgression>(); }
    // Runs the frame in which a requested load takes effect; the build index then active.
    int Loaded() {
        t.Frames(1);
        return t.scene().BuildIndex();
    }
    std::optional<int> Stored(const char* key) const {
        if (!prefs.Store().HasKey(key)) {
            return std::nullopt;
        }
        return prefs.Store().GetInt(key);
    }

    ScopedPrefs prefs;
    TestWorld t;
};

enum class Action { Boot, NextRandom, NextSame, Replay };

// N = 4 below: the boot scene and levels 1 to 3.
TEST_F(SceneProgressionTest, ProgressTable) {
    struct Case {
        const char* name;
        std::optional<int> current;
        std::optional<int> total;
        int scene;
        Action action;
        // Build indices the load may choose from.
        std::set<int> loads;
        std::optional<int> currentAfter;
        std::optional<int> totalAfter;
    };
    const Case cases[] = {
        {"first run boots into level 1, writing nothing", {}, {}, 0, Action::Boot, {1}, {}, {}},
        {"a saved level is loaded", 2, 2, 0, Action::Boot, {2}, 2, 2},
        {"a saved 0 is pulled up to 1", 0, {}, 0, Action::Boot, {1}, 1, {}},
        {"a negative save is pulled up to 1", -3, {}, 0, Action::Boot, {1}, 1, {}},
        {"a save of N loads the last level", 4, 7, 0, Action::Boot, {3}, 3, 7},
        {"a save past N loads the last level", 9, 7, 0, Action::Boot, {3}, 3, 7},
        {"the first finish goes to level 2", {}, {}, 1, Action::NextRandom, {2}, 2, 2},
        {"the saved level never moves backwards", 3, 5, 1, Action::NextRandom, {3}, 3, 6},
        {"finishing the last level picks from 2 on", 3, 3, 3, Action::NextRandom, {2, 3}, 4, 4},
        {"without the random choice the last level comes again", 3, 3, 3, Action::NextSame, {3}, 4, 4},
        {"after the levels ran out each finish picks again", 4, 8, 2, Action::NextRandom, {2, 3}, 4, 9},
        {"a replay reloads the saved level", 2, 2, 2, Action::Replay, {2}, 2, 2},
        {"a replay after the levels ran out loads the last level", 4, 8, 2, Action::Replay, {3}, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.Store().DeleteAll();
        if (c.current) {
            prefs.Store().SetInt(kCurrent, *c.current);
        }
        if (c.total) {
            prefs.Store().SetInt(kTotal, *c.total);
        }
        Open(c.scene);
        switch (c.action) {
            case Action::Boot:
                Progression().LoadNextSceneFromFirstScene();
                break;
            case Action::NextRandom:
                Progression().LoadNextScene(true);
                break;
            case Action::NextSame:
                Progression().LoadNextScene(false);
                break;
            case Action::Replay:
                Progression().ReloadScene();
                break;
        }
        EXPECT_EQ(Stored(kCurrent), c.currentAfter);
        EXPECT_EQ(Stored(kTotal), c.totalAfter);
        EXPECT_TRUE(c.loads.count(Loaded())) << "loaded " << t.scene().BuildIndex();
    }
}

TEST_F(SceneProgressionTest, MissingKeysReadAsTheFirstLevel) {
    Open(1);
    EXPECT_EQ(Progression().CurrentScene(), 1);
    EXPECT_EQ(Progression().TotalFinishedScenes(), 1);
    prefs.Store().SetInt(kTotal, 12);
    EXPECT_EQ(Progression().TotalFinishedScenes(), 12) << "read through, never cached";
}

TEST_F(SceneProgressionTest, OnceTheLevelsRunOutEveryLevelFromTheSecondComesAtRandomAndTheFirstNever) {
    Open(4, 4);
    std::multiset<int> chosen;
    for (int finish = 0; finish < 60; ++finish) {
        Progression().LoadNextScene(true);
        chosen.insert(Loaded());
    }
    EXPECT_EQ(chosen.count(1), 0u);
    EXPECT_EQ(chosen.count(0), 0u);
    for (int level = 2; level <= 4; ++level) {
        EXPECT_GT(chosen.count(level), 5u) << "level " << level;
    }
    EXPECT_EQ(Stored(kCurrent), 5);
    EXPECT_EQ(Stored(kTotal), 61);
}

TEST_F(SceneProgressionTest, ABuildWithASingleLevelReplaysItOnceItIsFinished) {
    Open(1, 1);
    Progression().LoadNextScene(true);
    EXPECT_EQ(Loaded(), 1);
    EXPECT_EQ(Stored(kCurrent), 2);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(SceneProgressionTest, LevelStartGoesOutInEveryLevelSceneAndReplayButNotInTheBootScene) {
    Open(0);
    EXPECT_THAT(AnalyticsCalls("Tarsel.LevelStart"), IsEmpty());
    Progression().LoadNextSceneFromFirstScene();
    EXPECT_EQ(Loaded(), 1);
    t.Frames(1);
    Progression().ReloadScene();
    EXPECT_EQ(Loaded(), 1);
    t.Frames(1);
    EXPECT_THAT(AnalyticsCalls("Tarsel.LevelStart"), ElementsAre(R"({"attempt":1,"level":1,"score":null})",
                                                                 R"({"attempt":2,"level":1,"score":null})"));
    EXPECT_THAT(AnalyticsCalls("Tarsel.LevelRestart"),
                ElementsAre(R"({"attempt":1,"level":1,"score":null})"));
}

TEST_F(SceneProgressionTest, AHotReloadOfTheLevelIsNoNewAttemptAndSendsNothing) {
    Open(1);
    std::vector<std::string> sent = AnalyticsCalls();
    ASSERT_THAT(AnalyticsCalls("Tarsel.LevelStart"), ElementsAre(R"({"attempt":1,"level":1,"score":null})"));
    t.world.Scenes().ReloadScene(1);
    EXPECT_EQ(Loaded(), 1);
    EXPECT_TRUE(t.scene().IsReload());
    t.Frames(1);
    EXPECT_EQ(Stored("Attempt"), 1);
    EXPECT_EQ(AnalyticsCalls(), sent);

    // The next ordinary load of the level is a new attempt again.
    Progression().ReloadScene();
    EXPECT_EQ(Loaded(), 1);
    EXPECT_FALSE(t.scene().IsReload());
    t.Frames(1);
    EXPECT_EQ(Stored("Attempt"), 2);
}

TEST_F(SceneProgressionTest, TheFinishIsReportedWithTheLevelNumberBeforeItCountsUp) {
    prefs.Store().SetInt(kTotal, 7);
    Open(2);
    PlatformCalls::Clear();
    Progression().LoadNextScene(true);
    EXPECT_THAT(AnalyticsCalls("GameAnalytics.NewProgressionEvent"),
                ElementsAre(R"({"progression01":"0007","status":"Complete"})"));
    EXPECT_EQ(Stored(kTotal), 8);
    EXPECT_EQ(Loaded(), 3);
}

}  // namespace
}  // namespace isles
