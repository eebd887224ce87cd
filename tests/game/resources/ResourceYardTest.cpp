#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/assets/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/runtime/Pool.h"
#include "game/GameClasses.h"
#include "game/resources/Collectable.h"
#include "game/resources/PoolObjectWood.h"
#include "game/resources/RegionManager.h"
#include "game/resources/StackHandler.h"
#include "game/resources/StackSummary.h"
#include "game/resources/Tree.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// The yard scene: the game's tree, stone and coal prefabs in three regions on an island, a
// stand-in character carrying a stack in the middle and the counters on the screen canvas.
class ResourceYardTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        auto* library = t.world.AddSystem(std::make_unique<ContentLibrary>(
            t.world, std::filesystem::path(ISLES_TEST_DATA_DIR) / "resources"));
        t.world.Scenes().SetBuildList(
            {SceneEntry{"ResourceYard", library->SceneBuilderFor("ResourceYard.json")}});
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(0))
            << ::testing::PrintToString(t.log.Texts(LogLevel::Error));
        t.Frames(3);
        stack = t.scene().FindObjectOfType<StackHandler>();
        ASSERT_NE(stack, nullptr);
        anchor = t.scene().FindObject("Character/Body/Torso/Backpack/StackAnchor")->GetTransform();
    }
    void TearDown() override {
        // Destroying the scene's stack empties the pools for the next test.
        t.world.Scenes().SetBuildList({});
    }
    // Moves the character at 5 units per second, frame by frame, to a point on the ground.
    void WalkTo(Vec3 target) {
        Transform* character = stack->GetTransform();
        target.y = 0.0f;
        while (Vec3::Distance(character->Position(), target) > 0.05f) {
            Vec3 step = target - character->Position();
            const float most = 5.0f * TestWorld::kFrame;
            character->SetPosition(character->Position() +
                                   (step.Length() > most ? step.Normalized() * most : step));
            t.Frames(1);
        }
    }
    Tree* TreeAt(int i) {
        return t.scene().FindObject("Forest/Tree " + std::to_string(i))->GetComponent<Tree>();
    }

    TestWorld t;
    StackHandler* stack = nullptr;
    Transform* anchor = nullptr;
};

TEST_F(ResourceYardTest, RegionsConfigureThePrefabsFromTheirAssets) {
    auto* forest = t.scene().FindObject("Forest")->GetComponent<RegionManager>();
    ASSERT_EQ(forest->Objects().size(), 5u);
    EXPECT_FLOAT_EQ(TreeAt(0)->Health(), 5);
    EXPECT_EQ(t.scene().FindObject("Quarry")->GetComponent<RegionManager>()->Objects().size(), 3u);
    EXPECT_TRUE(t.log.Texts(LogLevel::Error).empty())
        << ::testing::PrintToString(t.log.Texts(LogLevel::Error));
}

TEST_F(ResourceYardTest, PiecesKnockedOffATreeFlyOntoTheCharactersBackAndAreCounted) {
    Tree* tree = TreeAt(0);
    // Health 5: two swings of 4 fell the tree, each throwing 2 pieces.
    for (int swing = 0; swing < 2; ++swing) {
        tree->TakeDamage(4);
        t.Seconds(0.5f);
    }
    EXPECT_FALSE(tree->ReturnIfIsAlive());
    t.Seconds(4.0f);
    // The pieces lie scattered around the stump; the character walks over to each in turn.
    const std::vector<Collectable*> lying = t.scene().FindObjectsOfType<Collectable>();
    ASSERT_EQ(lying.size(), 4u);
    for (Collectable* piece : lying) {
        WalkTo(piece->GetTransform()->Position());
    }
    t.Seconds(1.0f);
    const int carried = stack->CarriedCount(ResourceType::Wood);
    EXPECT_EQ(carried, static_cast<int>(lying.size()));
    int onAnchor = 0;
    for (Transform* child : anchor->Children()) {
        onAnchor += child->GetGameObject()->GetComponent<Collectable>() ? 1 : 0;
    }
    EXPECT_EQ(onAnchor, carried);
    auto* count = t.scene().FindObject("Canvas/Counters/Wood/Count")->GetComponent<Text>();
    EXPECT_TRUE(count->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(count->GetText(), std::to_string(carried) + "/10");
    EXPECT_FALSE(t.scene().FindObject("Canvas/Counters/Stone")->ActiveSelf());
    EXPECT_EQ(StackSummary(t.scene())["carried"]["Wood"], carried);
}

TEST_F(ResourceYardTest, TheEndOfTheSceneEmptiesThePools) {
    Tree* tree = TreeAt(1);
    tree->TakeDamage(1);
    t.Frames(1);
    for (Collectable* piece : t.scene().FindObjectsOfType<Collectable>()) {
        piece->GetPoolObject()->ReturnToPool();
    }
    EXPECT_GT(Pool<PoolObjectWood>::Count(), 0u);
    t.world.Scenes().SetBuildList({SceneEntry{"Empty", [](Scene&) { return true; }}});
    t.world.Scenes().LoadSceneNow(0);
    t.Frames(1);
    EXPECT_EQ(Pool<PoolObjectWood>::Count(), 0u);
}

}  // namespace
}  // namespace isles
