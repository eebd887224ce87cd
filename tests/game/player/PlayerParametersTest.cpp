#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "game/resources/StackHandler.h"
#include "tests/game/player/PlayerScene.h"

namespace isles {
namespace {

using testing::PlayerScene;

// The carrying controller, recording what it was given and when.
class TestStack final : public StackHandler {
public:
    static void Describe(ClassInfo<TestStack>& c) { c.Base<StackHandler>(); }
    void SetupParameters(const PlayerConfig& config) override {
        StackHandler::SetupParameters(config);
        limit = config.resourceLimit;
        attackRangeSeen = attack->HitRange();
    }
    void IncreaseParameters(const PlayerUpgradeConfig& config) override {
        StackHandler::IncreaseParameters(config);
        limit += config.resourceLimitUpgrade;
        ++upgrades;
    }
    AttackHandler* attack = nullptr;
    int limit = 0;
    int upgrades = 0;
    float attackRangeSeen = -1.0f;
};

// Another controller on the character, ahead of the carrying one: the configuration is not
// meant for it.
class OtherController final : public Controller {
public:
    static void Describe(ClassInfo<OtherController>& c) { c.Base<Controller>(); }
    void SetupParameters(const PlayerConfig&) override { ++calls; }
    void IncreaseParameters(const PlayerUpgradeConfig&) override { ++calls; }
    int calls = 0;
};

class PlayerParametersTest : public PlayerScene {
protected:
    void SetUp() override {
        ClassRegistry::Of<TestStack>();
        ClassRegistry::Of<OtherController>();
        Load("Island.json", [this](Scene& scene) {
            GameObject* character = scene.FindObject("Player");
            other = character->AddComponent<OtherController>();
            stack = character->AddComponent<TestStack>();
            stack->attack = character->GetComponent<AttackHandler>();
        });
        upgradeA = library->Asset<PlayerUpgradeConfig>("UpgradeA.json", errors);
        upgradeB = library->Asset<PlayerUpgradeConfig>("UpgradeB.json", errors);
        ASSERT_NE(upgradeA, nullptr);
        ASSERT_NE(upgradeB, nullptr);
    }
    GameObject* Axe(int index) {
        return t.scene().FindObject("Player/Axes")->GetTransform()->GetChild(index)->GetGameObject();
    }

    OtherController* other = nullptr;
    TestStack* stack = nullptr;
    const PlayerUpgradeConfig* upgradeA = nullptr;
    const PlayerUpgradeConfig* upgradeB = nullptr;
};

TEST_F(PlayerParametersTest, TheStartingConfigurationReachesEveryController) {
    EXPECT_EQ(player->OverallHealth(), 100);
    EXPECT_EQ(player->Health(), 100);
    EXPECT_EQ(player->PlayerLevel(), 0);
    EXPECT_FLOAT_EQ(movement->Speed(), 300.0f);
    EXPECT_FLOAT_EQ(movement->FlySpeed(), 10.0f);
    EXPECT_FLOAT_EQ(movement->DefaultFallSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(movement->FallSpeedMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(movement->JumpForce(), 10.0f);
    EXPECT_FLOAT_EQ(attack->ResourcesDamage(), 5.0f);
    EXPECT_FLOAT_EQ(attack->EnemiesDamage(), 7.0f);
    EXPECT_FLOAT_EQ(attack->HitRange(), 2.0f);
    EXPECT_EQ(stack->limit, 10);
    EXPECT_EQ(stack->ReturnResourceLimiter(), 10);
    // The attack handler is set up before the carrying controller.
    EXPECT_FLOAT_EQ(stack->attackRangeSeen, 2.0f);
    EXPECT_EQ(other->calls, 0);
}

TEST_F(PlayerParametersTest, UpgradesAddUpReplaceTheJumpForceAndHealFully) {
    player->TakeDamage(45);
    player->UpdatePlayerParameters(*upgradeA, false);
    EXPECT_EQ(player->OverallHealth(), 120);
    EXPECT_EQ(player->Health(), 120);
    player->TakeDamage(60);
    player->UpdatePlayerParameters(*upgradeB, false);
    EXPECT_EQ(player->OverallHealth(), 150);
    EXPECT_EQ(player->Health(), 150);
    EXPECT_EQ(player->PlayerLevel(), 2);
    EXPECT_FLOAT_EQ(movement->Speed(), 390.0f);
    EXPECT_FLOAT_EQ(movement->FlySpeed(), 13.0f);
    // Assigned, not added: 10, then 3, then 4.
    EXPECT_FLOAT_EQ(movement->JumpForce(), 4.0f);
    EXPECT_FLOAT_EQ(attack->ResourcesDamage(), 8.0f);
    EXPECT_FLOAT_EQ(attack->EnemiesDamage(), 10.0f);
    EXPECT_FLOAT_EQ(attack->HitRange(), 3.5f);
    EXPECT_EQ(stack->limit, 17);
    EXPECT_EQ(stack->upgrades, 2);
    EXPECT_EQ(other->calls, 0);
    t.Frames(10);
    EXPECT_NEAR(t.scene().FindObject("Player/HealthBar/Fill")->GetComponent<Image>()->FillAmount(), 1.0f,
                1e-5f);
}

TEST_F(PlayerParametersTest, EachUpgradeShowsTheAxeOfItsLevelAndTheLastOneStays) {
    struct Step {
        int shown;
    };
    // Child 0 is the starting axe; after the k-th upgrade child k, and the last for every level after.
    const Step steps[] = {{1}, {2}, {2}, {2}};
    for (const Step& step : steps) {
        player->UpdatePlayerParameters(*upgradeA, false);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Axe(i)->ActiveSelf(), i == step.shown)
                << "level " << player->PlayerLevel() << " axe " << i;
        }
    }
}

TEST_F(PlayerParametersTest, AnAxesParentWithoutChildrenShowsNoAxeButTheUpgradeGoesOn) {
    Transform* axes = t.scene().FindObject("Player/Axes")->GetTransform();
    while (axes->ChildCount() > 0) {
        axes->GetChild(0)->SetParent(nullptr);
    }
    player->UpdatePlayerParameters(*upgradeA, false);
    EXPECT_EQ(player->PlayerLevel(), 1);
    EXPECT_EQ(player->OverallHealth(), 120);
}

TEST_F(PlayerParametersTest, TheLevelIsWrittenUnderPlayerAndTheScenesBuildIndex) {
    int index = t.scene().BuildIndex();
    std::string key = "Player" + std::to_string(index);
    for (int i = 0; i < 3; ++i) {
        player->UpdatePlayerParameters(*upgradeA, false);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 3);
}

TEST_F(PlayerParametersTest, TheGlowPathIsTwentyTurnsOfASquareHelixAroundItsRest) {
    Transform* glow = t.scene().FindObject("Player/Glow")->GetTransform();
    glow->SetLocalPosition({1, 2, 3});
    std::vector<Vec3> path = player->ObtainGlowPath();
    ASSERT_EQ(path.size(), 80u);
    EXPECT_EQ(path[0], Vec3(1, 2, 4.5f));
    EXPECT_EQ(path[1], Vec3(-0.5f, 2, 3));
    EXPECT_EQ(path[2], Vec3(1, 2, 1.5f));
    EXPECT_EQ(path[3], Vec3(2.5f, 2, 3));
    EXPECT_NEAR(path[79].y, 2.0f + 2.85f, 1e-5f);
    EXPECT_EQ(path[79].x, 2.5f);
}

TEST_F(PlayerParametersTest, AGlowingUpgradePlaysTheGlowAlongItsPathAndPutsItBack) {
    auto* glow = t.scene().FindObject("Player/Glow")->GetComponent<ParticleSystem>();
    player->UpdatePlayerParameters(*upgradeA, false);
    EXPECT_FALSE(glow->IsPlaying());
    player->UpdatePlayerParameters(*upgradeA, true);
    EXPECT_TRUE(glow->IsPlaying());
    t.Seconds(0.75f);
    EXPECT_GT(glow->GetTransform()->LocalPosition().y, 0.5f);
    t.Seconds(0.8f);
    EXPECT_FALSE(glow->IsPlaying());
    EXPECT_EQ(glow->GetTransform()->LocalPosition(), Vec3::Zero());
}

}  // namespace
}  // namespace isles
