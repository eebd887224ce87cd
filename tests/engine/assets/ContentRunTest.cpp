#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ContentSetup.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/assets/FixtureClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::FixtureContent;
using testing::FixtureLinks;
using testing::TestWorld;

class ContentRunTest : public ::testing::Test {
protected:
    void SetUp() override { testing::RegisterFixtureClasses(); }
    TestWorld t;
};

TEST_F(ContentRunTest, AllScenesOfTheRunShareTheSameAssetObject) {
    ASSERT_TRUE(UseContent(t.world, FixtureContent()));
    ASSERT_EQ(t.world.Scenes().SceneCount(), 2);
    EXPECT_EQ(t.world.Scenes().Entry(0)->name, "Main");
    EXPECT_EQ(t.world.Scenes().Entry(1)->name, "Second");

    ASSERT_TRUE(t.world.Scenes().LoadSceneNow(0));
    EXPECT_EQ(t.scene().BuildIndex(), 0);
    auto* links = t.scene().FindObject("Player")->GetComponent<FixtureLinks>();
    EXPECT_TRUE(links->IsActiveAndEnabled());
    const testing::FixtureConfig* first = links->_config;
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
    EXPECT_EQ(t.scene().Name(), "Second");
    EXPECT_EQ(t.scene().FindObject("Holder")->GetComponent<FixtureLinks>()->_config, first);
    EXPECT_EQ(first->health, 100);
}

TEST_F(ContentRunTest, AFailedSceneLoadKeepsTheRunningSceneAndLogsWhy) {
    auto* library =
        t.world.AddSystem(std::make_unique<ContentLibrary>(t.world, FixtureContent("content_errors")));
    ContentErrors errors;
    std::vector<SceneEntry> entries = library->LoadBuildList(errors);
    EXPECT_THAT(errors.Lines(), ElementsAre("build.json: scenes[2]: no scene file 'scenes/Missing.json'"));
    ASSERT_EQ(entries.size(), 3u);
    t.world.Scenes().SetBuildList(std::move(entries));
    ASSERT_TRUE(t.world.Scenes().LoadSceneNow(0));
    Ref<GameObject> plain(t.scene().FindObject("Plain"));
    ASSERT_TRUE(plain);

    for (int broken : {1, 2}) {
        t.world.Scenes().LoadScene(broken);
        t.Frames(1);
        EXPECT_EQ(t.scene().Name(), "Good");
        EXPECT_TRUE(plain);
    }
    EXPECT_TRUE(t.log.Contains(
        LogLevel::Error,
        "scenes/UnknownClass.json: objects[0] \"A\".components[0].class: unknown class 'NoSuchClass'"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "scenes/Missing.json: no such file"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "the running scene stays"));
}

TEST_F(ContentRunTest, ABrokenBuildListIsRefusedWithItsProblems) {
    EXPECT_FALSE(UseContent(t.world, FixtureContent("content_errors")));
    EXPECT_EQ(t.world.Scenes().SceneCount(), 0);
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error, "build.json: scenes[2]: no scene file 'scenes/Missing.json'"));
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

TEST(BuildLayerCollisionsTest, PairsOfTheBuildListReachThePhysicsAndBadOnesAreNamed) {
    struct Case {
        std::string list;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases{
        {R"([[3, 4], [5, 5]])", {}},
        {R"([[3, 4], [5, 5], [3, 32]])",
         {"build.json: ignoreLayerCollisions[2]: expected a pair of layers, each 0-31"}},
        {R"([[3, 4], [5, 5], [-1, 2], [1]])",
         {"build.json: ignoreLayerCollisions[2]: expected a pair of layers, each 0-31",
          "build.json: ignoreLayerCollisions[3]: expected a pair of layers, each 0-31"}},
        {R"("3-4, 5-5")",
         {"build.json: ignoreLayerCollisions: expected a list of layer pairs such as [10, 11]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        testing::TempFolder folder;
        folder.Write("build.json", R"({"scenes": ["Main.json"], "ignoreLayerCollisions": )" + c.list + "}");
        folder.Write("scenes/Main.json", R"({"objects": []})");
        TestWorld t;
        PhysicsWorld& physics = PhysicsWorld::Of(t.world);
        EXPECT_EQ(PlayContent(t.world, folder.Path()), c.errors.empty());
        EXPECT_EQ(physics.GetIgnoreLayerCollision(3, 4), c.errors.empty());
        // A list with a mistake is refused whole.
        EXPECT_EQ(physics.GetIgnoreLayerCollision(5, 5), c.errors.empty());
        for (const std::string& line : c.errors) {
            EXPECT_TRUE(t.log.Contains(LogLevel::Error, line)) << line;
        }
    }
}

}  // namespace
}  // namespace isles
