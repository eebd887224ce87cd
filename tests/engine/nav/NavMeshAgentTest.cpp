#include <gtest/gtest.h>

#include "engine/nav/DestinationTarget.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/nav/NavWorld.h"

namespace isles {
namespace {

using testing::Island;
using testing::LoadScene;
using testing::StaticBox;
using testing::TestWorld;

float FlatDistance(Vec3 a, Vec3 b) {
    return Vec3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

class NavMeshAgentTest : public ::testing::Test {
protected:
    // A 20 x 20 island with an agent at start and a target object; extra adds more before load.
    void Load(Vec3 start, Vec3 targetAt, std::function<void(Scene&)> extra = {}) {
        LoadScene(t, "Nav", [&](Scene& scene) {
            Island(scene, "Ground", {}, 20, 20);
            if (extra) {
                extra(scene);
            }
            GameObject* walker = scene.CreateObject("Walker");
            walker->GetTransform()->SetPosition(start);
            agent = walker->AddComponent<NavMeshAgent>();
            follow = walker->AddComponent<DestinationTarget>();
            target = scene.CreateObject("Target")->GetTransform();
            target->SetPosition(targetAt);
        });
        walker = agent->GetTransform();
    }
    NavMeshSystem& nav() { return *t.world.GetSystem<NavMeshSystem>(); }

    TestWorld t;
    NavMeshAgent* agent = nullptr;
    DestinationTarget* follow = nullptr;
    Transform* walker = nullptr;
    Transform* target = nullptr;
};

TEST_F(NavMeshAgentTest, WalksToTheDestinationAtItsSpeedAndStopsWithinTheStoppingDistance) {
    Load({-6, 0, 0}, {6, 0, 0});
    agent->SetSpeed(4.0f);
    agent->SetAcceleration(8.0f);
    agent->SetStoppingDistance(1.0f);
    follow->SetTarget(target);
    t.Seconds(0.25f);
    // Speeding up from rest at 8 units/s².
    EXPECT_NEAR(agent->Velocity().Length(), 2.0f, 0.2f);
    t.Seconds(0.5f);
    EXPECT_NEAR(agent->Velocity().Length(), 4.0f, 0.01f);
    // Turned to where it goes: +x.
    EXPECT_NEAR(walker->Forward().x, 1.0f, 0.01f);
    t.Seconds(4.0f);
    EXPECT_NEAR(FlatDistance(walker->Position(), target->Position()), 1.0f, 0.1f);
    EXPECT_LT(agent->Velocity().Length(), 0.05f);
    EXPECT_NEAR(agent->RemainingDistance(), 1.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, FollowsAMovingTargetAndStandsWithoutOne) {
    Load({-6, 0, -6}, {6, 0, -6});
    follow->SetTarget(target);
    t.Seconds(1.0f);
    target->SetPosition({6, 0, 6});
    t.Seconds(6.0f);
    EXPECT_LT(FlatDistance(walker->Position(), {6, 0, 6}), 0.2f);
    follow->SetTarget(nullptr);
    target->SetPosition({-6, 0, 6});
    Vec3 standing = walker->Position();
    t.Seconds(1.0f);
    EXPECT_LT(FlatDistance(walker->Position(), standing), 0.5f);
    EXPECT_FALSE(agent->Destination().has_value());
}

TEST_F(NavMeshAgentTest, WalksAroundAnObstacleWithoutEnteringIt) {
    Load({0, 0, -6}, {0, 0, 6}, [](Scene& scene) { StaticBox(scene, "Wall", {-2, 1, 0}, {16, 2, 1}); });
    follow->SetTarget(target);
    bool entered = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        t.Frames(1);
        Vec3 p = walker->Position();
        entered = entered || (p.x < 6.0f && std::fabs(p.z) < 0.5f);
    }
    EXPECT_FALSE(entered);
    EXPECT_LT(FlatDistance(walker->Position(), target->Position()), 0.2f);
}

TEST_F(NavMeshAgentTest, StaysOnItsIslandWhenTheTargetIsOnAnother) {
    Load({0, 0, 0}, {25, 0, 0}, [](Scene& scene) { Island(scene, "Far", {25, 0, 0}, 10, 10); });
    follow->SetTarget(target);
    t.Seconds(6.0f);
    EXPECT_GT(walker->Position().x, 8.5f);
    EXPECT_LT(walker->Position().x, 10.0f);
    // A push off the edge is kept on the mesh too.
    walker->SetPosition({11.0f, 0, 0});
    t.Frames(1);
    EXPECT_LT(walker->Position().x, 10.0f);
}

TEST_F(NavMeshAgentTest, ADisabledAgentStandsAndARespawnFarAwayPlacesItAnew) {
    Load({-6, 0, 0}, {6, 0, 0});
    follow->SetTarget(target);
    t.Seconds(0.5f);
    agent->SetEnabled(false);
    Vec3 stopped = walker->Position();
    t.Seconds(1.0f);
    EXPECT_EQ(walker->Position(), stopped);
    EXPECT_EQ(agent->Velocity(), Vec3::Zero());
    walker->SetPosition({-6, 0, 8});
    agent->SetEnabled(true);
    t.Frames(1);
    EXPECT_LT(FlatDistance(walker->Position(), {-6, 0, 8}), 0.1f);
}

TEST_F(NavMeshAgentTest, ABodyKeepsItsHeightWhileTheAgentMovesItAcross) {
    Load({-6, 1.0f, 0}, {6, 0, 0});
    auto* body = agent->GetGameObject()->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* capsule = agent->GetGameObject()->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    follow->SetTarget(target);
    t.Seconds(5.0f);
    EXPECT_LT(FlatDistance(walker->Position(), target->Position()), 0.3f);
    // Resting on the ground under gravity, not lifted or sunk by the mesh's height.
    EXPECT_NEAR(walker->Position().y, 0.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, ASceneWithAgentsGetsItsMeshOnceAndAgainOnlyWhenItsGroundChanged) {
    float groundY = -0.5f;
    auto load = [&] {
        LoadScene(t, "Level", [&](Scene& scene) {
            StaticBox(scene, "Ground", {0, groundY, 0}, {10, 1, 10});
            scene.CreateObject("Walker")->AddComponent<NavMeshAgent>();
        });
    };
    load();
    EXPECT_EQ(nav().BuildCount(), 1);
    ASSERT_NE(nav().Current(), nullptr);
    load();
    t.Frames(2);
    EXPECT_EQ(nav().BuildCount(), 1);
    groundY = -0.25f;
    load();
    EXPECT_EQ(nav().BuildCount(), 2);
    // A scene without agents is given no mesh.
    LoadScene(t, "Menu", [](Scene& scene) { Island(scene, "Ground", {}, 5, 5); });
    t.Frames(1);
    EXPECT_EQ(nav().BuildCount(), 2);
    EXPECT_EQ(nav().Current(), nullptr);
}

}  // namespace
}  // namespace isles
