#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/resources/IEnemy.h"
#include "game/resources/Stone.h"
#include "game/resources/Tree.h"
#include "tests/game/resources/ResourceWorld.h"

namespace isles {
namespace {

using testing::ResourceWorld;

// An enemy as the region sees it: a destroyable object that takes the region's damage.
class TestEnemy : public DestroyableObject, public IEnemy {
public:
    static void Describe(ClassInfo<TestEnemy>& c) { c.Base<DestroyableObject>(); }
    void SetDamage(int value) override { damage = value; }
    int damage = -1;
};

class RegionManagerTest : public ::testing::Test {
protected:
    ResourceWorld w;
};

TEST_F(RegionManagerTest, ActiveMembersBelowTheRegionGetItsConfigurationInHierarchyOrder) {
    RegionManager* region = nullptr;
    RegionConfig* config = nullptr;
    Tree *first = nullptr, *nested = nullptr, *inactive = nullptr;
    Stone* second = nullptr;
    TestEnemy* enemy = nullptr;
    w.Load([&](Scene&) {
        config = w.Config(12, {1, 2});
        config->Damage = 7;
        region = w.Region("Forest", config);
        Transform* root = region->GetTransform();
        first = w.Deposit<Tree>(root, "A", {1, 0, 0}, {"tree_0"}, "", nullptr);
        nested = w.Deposit<Tree>(first->GetTransform(), "A1", {2, 0, 0}, {"tree_0"}, "", nullptr);
        second = w.Deposit<Stone>(root, "B", {3, 0, 0}, {"stone_0"}, "", nullptr);
        inactive = w.Deposit<Tree>(root, "C", {4, 0, 0}, {"tree_0"}, "", nullptr);
        inactive->GetGameObject()->SetActive(false);
        enemy = w.Deposit<TestEnemy>(root, "Enemy", {5, 0, 0}, {}, "", nullptr);
        enemy->GetGameObject()->SetLayer(9);
    });
    w.t.Frames(1);
    EXPECT_EQ(region->Objects(), (std::vector<DestroyableObject*>{first, nested, second, enemy}));
    for (DestroyableObject* member : region->Objects()) {
        EXPECT_EQ(member->Config(), config);
        EXPECT_FLOAT_EQ(member->Health(), 12);
    }
    EXPECT_EQ(enemy->damage, 7);
    EXPECT_EQ(inactive->Config(), nullptr);
    // Without a respawn point each member keeps the spot it stood on at start.
    EXPECT_EQ(nested->RespawnPosition(), (Vec3{2, 0, 0}));
}

TEST_F(RegionManagerTest, ARespawnPointBringsEveryMemberBackThere) {
    Tree *a = nullptr, *b = nullptr;
    w.Load([&](Scene& scene) {
        GameObject* point = scene.CreateObject("Spawn");
        point->GetTransform()->SetPosition({-4, 0, 6});
        RegionManager* region = w.Region("Camp", w.Config(5, {0, 0}, 0.5f, 0.5f), point->GetTransform());
        a = w.Deposit<Tree>(region->GetTransform(), "A", {1, 0, 0}, {"tree_0"}, "", nullptr);
        b = w.Deposit<Tree>(region->GetTransform(), "B", {2, 0, 0}, {"tree_0"}, "", nullptr);
    });
    w.t.Frames(1);
    a->TakeDamage(5);
    b->TakeDamage(5);
    w.t.Seconds(1.1f);
    EXPECT_TRUE(a->ReturnIfIsAlive());
    EXPECT_EQ(a->GetTransform()->Position(), (Vec3{-4, 0, 6}));
    EXPECT_EQ(b->GetTransform()->Position(), (Vec3{-4, 0, 6}));
}

TEST_F(RegionManagerTest, ASharedAssetChangedAtRunTimeSetsTheFullHealthOfBothRegionsAtTheNextRespawn) {
    Tree *a = nullptr, *b = nullptr;
    RegionConfig* config = nullptr;
    w.Load([&](Scene&) {
        config = w.Config(5, {0, 0}, 0.5f, 0.5f);
        a = w.Deposit<Tree>(w.Region("North", config)->GetTransform(), "A", {}, {"tree_0"}, "", nullptr);
        b = w.Deposit<Tree>(w.Region("South", config)->GetTransform(), "B", {}, {"tree_0"}, "", nullptr);
    });
    w.t.Frames(1);
    a->TakeDamage(5);
    b->TakeDamage(5);
    config->Health = 20;
    w.t.Seconds(1.1f);
    EXPECT_FLOAT_EQ(a->Health(), 20);
    EXPECT_FLOAT_EQ(b->Health(), 20);
}

TEST_F(RegionManagerTest, TheForceRespawnCommandRevivesEveryMemberAndIsOfferedToTheInspector) {
    RegionManager* region = nullptr;
    RegionManager* empty = nullptr;
    Tree *a = nullptr, *b = nullptr;
    w.Load([&](Scene&) {
        region = w.Region("Forest", w.Config(5, {0, 0}, 50, 50));
        empty = w.Region("Empty", w.Config(5, {0, 0}));
        a = w.Deposit<Tree>(region->GetTransform(), "A", {}, {"tree_0"}, "", nullptr);
        b = w.Deposit<Tree>(region->GetTransform(), "B", {}, {"tree_0"}, "", nullptr);
    });
    w.t.Frames(1);
    a->TakeDamage(5);
    const ClassInfoBase& info = ClassRegistry::Of<RegionManager>();
    EXPECT_EQ(info.Commands(), std::vector<std::string>{"ForceRespawn"});
    info.FindMethod("ForceRespawn")->call(*region);
    EXPECT_TRUE(a->ReturnIfIsAlive());
    EXPECT_TRUE(b->ReturnIfIsAlive());
    EXPECT_TRUE(a->GetComponent<Collider>()->Enabled());
    EXPECT_TRUE(empty->Objects().empty());
    info.FindMethod("ForceRespawn")->call(*empty);
    // A member destroyed since the start is skipped.
    Destroy(b->GetGameObject());
    w.t.Frames(1);
    a->TakeDamage(5);
    region->ForceRespawn();
    EXPECT_TRUE(a->ReturnIfIsAlive());
    EXPECT_EQ(region->Objects().size(), 1u);
}

TEST_F(RegionManagerTest, ARegionWithMembersButNoConfigurationSaysSo) {
    Tree* tree = nullptr;
    w.Load([&](Scene&) {
        RegionManager* region = w.Region("Bare", nullptr);
        tree = w.Deposit<Tree>(region->GetTransform(), "A", {}, {"tree_0"}, "", nullptr);
    });
    w.t.Frames(1);
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "RegionManager 'Bare' has no _regionConfig"));
    EXPECT_EQ(tree->Config(), nullptr);
}

}  // namespace
}  // namespace isles
