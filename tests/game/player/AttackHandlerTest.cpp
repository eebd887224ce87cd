#include <gtest/gtest.h>

#include "engine/editor/Gizmos.h"
#include "engine/platform/Haptics.h"
#include "tests/game/player/PlayerScene.h"

namespace isles {
namespace {

using testing::PlayerScene;
using testing::TestDestroyable;

// The axe's hit point is 1 unit in front of the character at hip height: (0, 1, 1). Hit radius 2,
// resource damage 5, enemy damage 7.
class AttackHandlerTest : public PlayerScene {
protected:
    void SetUp() override {
        Load();
        animator->SetEnabled(false);
        animator->SetTrigger("Attack");
    }
    TestDestroyable* Target(const std::string& name, Vec3 at, int layer, bool trigger = false) {
        GameObject* object = Box(name, at, {0.5f, 0.5f, 0.5f}, trigger, layer);
        auto* target = object->AddComponent<TestDestroyable>();
        t.Frames(1);
        return target;
    }
};

TEST_F(AttackHandlerTest, ASwingDamagesByLayerWithAPulseForEveryDestroyableHit) {
    TestDestroyable* tree = Target("Tree", {1, 1, 1.5f}, AttackHandler::kResourceLayer);
    TestDestroyable* enemy = Target("Enemy", {-1, 1, 1.5f}, AttackHandler::kEnemyLayer);
    TestDestroyable* other = Target("Statue", {0, 1, 2.5f}, 0);
    TestDestroyable* far = Target("FarTree", {0, 1, 6}, AttackHandler::kResourceLayer);
    int pulses = Haptics::PulseCount();
    attack->Attack();
    EXPECT_EQ(tree->hits, std::vector<float>{5.0f});
    EXPECT_EQ(enemy->hits, std::vector<float>{7.0f});
    // Another layer: no damage, but the pulse still plays.
    EXPECT_TRUE(other->hits.empty());
    EXPECT_TRUE(far->hits.empty());
    EXPECT_EQ(Haptics::PulseCount(), pulses + 3);
    EXPECT_TRUE(TriggerSet("Attack"));
}

TEST_F(AttackHandlerTest, AnObjectWithTwoSolidCollidersInTheSphereIsHitTwice) {
    TestDestroyable* tree = Target("Tree", {0.5f, 1, 1.5f}, AttackHandler::kResourceLayer);
    auto* second = tree->GetGameObject()->AddComponent<BoxCollider>();
    second->SetCenter({-1, 0, 0});
    second->SetSize({0.5f, 0.5f, 0.5f});
    t.Frames(1);
    attack->Attack();
    EXPECT_EQ(tree->hits.size(), 2u);
}

TEST_F(AttackHandlerTest, TheSwingingStopsOnlyWhenNothingAliveIsLeftInTheSphere) {
    struct Case {
        const char* name;
        float health;
        bool trigger;
        bool attackKept;
    };
    const Case cases[] = {
        {"killed by the swing", 5.0f, false, false},
        {"alive after the swing", 6.0f, false, true},
        // Reached only by a trigger: not hit, but alive, so the swinging goes on.
        {"behind a trigger", 1.0f, true, true},
    };
    for (const Case& c : cases) {
        TestDestroyable* tree = Target(c.name, {0.5f, 1, 1.5f}, AttackHandler::kResourceLayer, c.trigger);
        tree->health = c.health;
        animator->SetTrigger("Attack");
        attack->Attack();
        EXPECT_EQ(tree->hits.empty(), c.trigger) << c.name;
        EXPECT_EQ(TriggerSet("Attack"), c.attackKept) << c.name;
        tree->GetGameObject()->SetActive(false);
        t.Frames(1);
    }
}

TEST_F(AttackHandlerTest, TheAttackClipCallsTheHitAtItsEvent) {
    TestDestroyable* tree = Target("Tree", {0.5f, 1, 1.5f}, AttackHandler::kResourceLayer);
    tree->health = 100;
    animator->SetEnabled(true);
    animator->SetTrigger("Attack");
    t.Seconds(0.6f);
    EXPECT_FALSE(tree->hits.empty());
}

TEST_F(AttackHandlerTest, TheHitSphereShowsAsAGizmoAtTheBlade) {
    GizmoList gizmos;
    attack->DrawGizmos(gizmos, true);
    ASSERT_FALSE(gizmos.Lines().empty());
    Vec3 blade = t.scene().FindObject("Player/AxePoint")->GetTransform()->Position();
    for (const GizmoLine& line : gizmos.Lines()) {
        EXPECT_NEAR(Vec3::Distance(line.a, blade), 2.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace isles
