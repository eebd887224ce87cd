#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "engine/render/HighlightEffect.h"
#include "engine/ui/Image.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/OnSwitchControl.h"
#include "framework/signals/OnTeleport.h"
#include "game/player/DeathZone.h"
#include "game/player/ITeleport.h"
#include "tests/game/player/PlayerScene.h"

namespace isles {
namespace {

using testing::PlayerScene;
using testing::TestDestroyable;

// A portal that counts how often a character went through.
class TestPortal final : public Component, public ITeleport {
public:
    static void Describe(ClassInfo<TestPortal>& c) { c.Base<Component>(); }
    void StopAndStart() override { ++uses; }
    int uses = 0;
};

class PlayerControllerTest : public PlayerScene {
protected:
    void SetUp() override {
        ClassRegistry::Of<TestPortal>();
        Load();
    }

    void Tap() {
        input().Feed(InputEvent::Down({360, 400}));
        input().Feed(InputEvent::Up({360, 400}));
        t.Frames(1);
    }
    void Press() {
        input().Feed(InputEvent::Down({360, 400}));
        t.Frames(1);
    }
    void Release() {
        input().Feed(InputEvent::Up());
        t.Frames(1);
    }
    // A live tree standing next to the character, on the resource layer.
    TestDestroyable* Tree(Vec3 at = {1.5f, 1, 0}) {
        GameObject* tree = Box("Tree", at, {0.5f, 2, 0.5f}, false, AttackHandler::kResourceLayer);
        return tree->AddComponent<TestDestroyable>();
    }
    float Fill() {
        return t.scene().FindObject("Player/HealthBar/Fill")->GetComponent<Image>()->FillAmount();
    }
};

TEST_F(PlayerControllerTest, TouchesSwitchBetweenSteeringAndAttacking) {
    EXPECT_EQ(player->State(), PlayerState::Idle);
    EXPECT_FALSE(player->IsSearching());
    Press();
    EXPECT_EQ(player->State(), PlayerState::Idle);
    Release();
    EXPECT_EQ(player->State(), PlayerState::Attack);
    EXPECT_EQ(movement->State(), PlayerState::Attack);
    EXPECT_TRUE(player->IsSearching());
    Press();
    EXPECT_EQ(player->State(), PlayerState::Idle);
    EXPECT_FALSE(player->IsSearching());
    // A tap, down and up in one frame, ends attacking with a fresh search.
    Tap();
    EXPECT_EQ(player->State(), PlayerState::Attack);
    EXPECT_TRUE(player->IsSearching());
}

TEST_F(PlayerControllerTest, TouchesInTheAirChangeNothing) {
    player->SwitchRigidbodyState(false);
    tr()->SetPosition({0, 40, 0});
    player->Float();
    Tap();
    EXPECT_EQ(player->State(), PlayerState::Fly);
    EXPECT_FALSE(player->IsSearching());
}

TEST_F(PlayerControllerTest, TheSearchSetsAttackOnceWhileATreeLivesAndClearsItAfter) {
    TestDestroyable* tree = Tree();
    // Held still, so that no swing consumes the trigger.
    animator->SetEnabled(false);
    t.Frames(1);
    Tap();
    EXPECT_TRUE(TriggerSet("Attack"));
    // A swing consumed it: the searches every 0.5 s set it again while the tree lives.
    animator->ResetTrigger("Attack");
    t.Seconds(0.5f);
    EXPECT_TRUE(TriggerSet("Attack"));
    tree->health = 0;
    t.Seconds(0.5f);
    EXPECT_FALSE(TriggerSet("Attack"));
}

TEST_F(PlayerControllerTest, TheSearchReadsTheConfiguredRangeNotTheUpgradedOne) {
    // Range 2 from the character's position: a tree 3 units away is out of reach.
    Tree({3.4f, 1, 0});
    player->UpdatePlayerParameters(*library->Asset<PlayerUpgradeConfig>("UpgradeA.json", errors), false);
    ASSERT_FLOAT_EQ(attack->HitRange(), 3.0f);
    animator->SetEnabled(false);
    t.Frames(1);
    Tap();
    ASSERT_TRUE(player->IsSearching());
    EXPECT_FALSE(TriggerSet("Attack"));
}

TEST_F(PlayerControllerTest, ATouchDuringASearchCancelsThePendingSwing) {
    Tree();
    animator->SetEnabled(false);
    t.Frames(1);
    Tap();
    ASSERT_TRUE(TriggerSet("Attack"));
    input().Feed(InputEvent::Down({360, 400}));
    input().Feed(InputEvent::Up({360, 400}));
    t.Frames(1);
    EXPECT_TRUE(TriggerSet("ForceIdle"));
    // Cleared by the touch, set again by the new search, which finds the tree.
    EXPECT_TRUE(TriggerSet("Attack"));
    EXPECT_TRUE(player->IsSearching());
}

struct FallCase {
    // Top of a floor under the character, whose feet are at y = 20.
    float floorTop;
    bool falls;
};

class FallCheckTest : public PlayerScene, public ::testing::WithParamInterface<FallCase> {
protected:
    void SetUp() override {
        Load("Island.json", [this](Scene& scene) {
            Box("Floor", {0, GetParam().floorTop - 0.5f, 20}, {4, 1, 4}, false, 0, &scene);
        });
        // Held still in the air above the floor, as on a ledge.
        player->SwitchRigidbodyState(false);
        animator->SetEnabled(false);
        tr()->SetPosition({0, 20, 20});
        t.Frames(1);
    }
};

TEST_P(FallCheckTest, ADropOfMoreThanTenUnitsBelowTheRaysStartIsAFall) {
    t.Seconds(0.2f);
    bool fell = player->State() == PlayerState::Fly;
    EXPECT_EQ(fell, GetParam().falls);
    EXPECT_EQ(TriggerSet("Float"), GetParam().falls);
    // A detected fall ends the check until the next landing.
    EXPECT_EQ(player->IsCheckingFall(), !GetParam().falls);
}

// The ray starts 1 unit above the feet: ground 10 units below it stands, 10.01 falls; a ray that
// hits nothing at all is left to the death zones.
INSTANTIATE_TEST_SUITE_P(Drops, FallCheckTest,
                         ::testing::Values(FallCase{11.0f, false}, FallCase{10.99f, true},
                                           FallCase{30.0f, false}));

TEST_F(PlayerControllerTest, WalkingOffTheIslandLeapsForwardAndUpForAFifthOfASecond) {
    // Facing +x at the island's edge, the volume (x up to 10) about to be left.
    tr()->SetPosition({9.7f, 0, 0});
    tr()->SetEulerAngles({0, 90, 0});
    animator->SetEnabled(false);
    t.Frames(2);
    input().Feed(InputEvent::Down({360, 400}));
    t.Frames(1);
    input().Feed(InputEvent::Move({460, 400}));
    fired.clear();
    int frames = 0;
    while (!player->IsLeaping() && frames < 60) {
        t.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(player->IsLeaping());
    EXPECT_EQ(player->State(), PlayerState::Fly);
    EXPECT_TRUE(TriggerSet("Float"));
    EXPECT_FALSE(player->CanControl());
    ASSERT_FALSE(Fired("OnSwitchControl").empty());
    EXPECT_EQ(Fired("OnSwitchControl").back()["value"], false);
    // 50 × (forward + up) as an acceleration while 0.2 s of frames pass: 12 frames of 1/60 s.
    int leapFrames = 0;
    while (player->IsLeaping()) {
        t.Frames(1);
        ++leapFrames;
    }
    EXPECT_GE(leapFrames, 11);
    EXPECT_LE(leapFrames, 13);
    Vec3 velocity = body->Velocity();
    EXPECT_GT(velocity.x, 5.0f);
    EXPECT_GT(velocity.y, 0.0f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, NoLeapWithoutControlInTheAirOrAtZeroHealth) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no control", [this] { probe->Fire(OnSwitchControl(false)); }},
        {"flying", [this] { player->Float(); }},
        {"dead",
         [this] {
             player->TakeDamage(100);
             player->GetComponent<Rigidbody>()->SetVelocity({});
         }},
    };
    for (const Case& c : cases) {
        c.prepare();
        Collider* volume = t.scene().FindObject("IslandVolume")->GetComponent<Collider>();
        player->OnTriggerExit(*volume);
        EXPECT_FALSE(player->IsLeaping()) << c.name;
        probe->Fire(OnSwitchControl(true));
        player->SwitchState(PlayerState::Idle);
        t.Frames(2);
    }
}

TEST_F(PlayerControllerTest, AFallLandsOnlyWithGroundWithinThirtyUnitsBelow) {
    player->Float();
    fired.clear();
    // A wall brushed high above the ground: no landing.
    tr()->SetPosition({0, 40, 0});
    player->OnCollisionEnter(Collision{});
    EXPECT_EQ(player->State(), PlayerState::Fly);
    EXPECT_TRUE(Fired("TriggerCamera").empty());
    // Over the island: the landing.
    tr()->SetPosition({0, 0.2f, 0});
    tr()->SetEulerAngles({20, 135, 10});
    body->SetUseGravity(false);
    player->OnCollisionEnter(Collision{});
    EXPECT_EQ(player->State(), PlayerState::Attack);
    EXPECT_TRUE(body->UseGravity());
    EXPECT_TRUE(TriggerSet("Land"));
    ASSERT_EQ(Fired("TriggerCamera").size(), 1u);
    EXPECT_EQ(Fired("TriggerCamera")[0]["CamerasType"], "Main");
    EXPECT_TRUE(player->IsCheckingFall());
    EXPECT_FALSE(player->IsSearching());
    Vec3 euler = tr()->EulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 135.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    // Control comes back half a second later.
    EXPECT_FALSE(player->CanControl());
    t.Seconds(0.45f);
    EXPECT_FALSE(player->CanControl());
    t.Seconds(0.1f);
    EXPECT_TRUE(player->CanControl());
}

TEST_F(PlayerControllerTest, AFlightThatBeganOnTheGroundLandsWithoutANewContact) {
    struct Case {
        const char* name;
        Vec3 feet;
    };
    // On the island, and on its rim with the centre already past the edge (x up to 10), where the
    // ray straight down misses the ground.
    const Case cases[] = {{"on the ground", {2, 0, 0}}, {"on the rim", {10.1f, 0, 0}}};
    for (const Case& c : cases) {
        player->SwitchRigidbodyState(false);
        tr()->SetPosition(c.feet);
        t.Frames(1);
        // Kinematic, as in a cannon: no landing.
        player->Float();
        t.Frames(3);
        EXPECT_EQ(player->State(), PlayerState::Fly) << c.name;
        fired.clear();
        player->SwitchRigidbodyState(true);
        t.Frames(2);
        EXPECT_EQ(player->State(), PlayerState::Attack) << c.name;
        ASSERT_EQ(Fired("TriggerCamera").size(), 1u) << c.name;
        EXPECT_EQ(Fired("TriggerCamera")[0]["CamerasType"], "Main");
        t.Seconds(0.6f);
    }
}

TEST_F(PlayerControllerTest, AFlightHighAboveTheGroundDoesNotLandOnItsOwn) {
    tr()->SetPosition({0, 2, 0});
    player->Float();
    t.Frames(3);
    EXPECT_EQ(player->State(), PlayerState::Fly);
}

TEST_F(PlayerControllerTest, TheLandingRayReachesThirtyUnitsBelowItsStart) {
    struct Case {
        float height;
        bool lands;
    };
    // The ray starts 1 unit above the feet and meets the island's ground at 0; the island's volume
    // above it is a trigger, no ground.
    const Case cases[] = {{28.9f, true}, {29.1f, false}};
    for (const Case& c : cases) {
        player->SwitchRigidbodyState(false);
        tr()->SetPosition({0, c.height, 0});
        player->Float();
        t.Frames(2);
        fired.clear();
        player->OnCollisionEnter(Collision{});
        // (So high up, the restarted fall check at once finds the drop again.)
        EXPECT_EQ(Fired("TriggerCamera").size(), c.lands ? 1u : 0u) << c.height;
    }
}

TEST_F(PlayerControllerTest, ADeathZoneSendsTheCharacterBackWithFullHealthButTheBarAsItWas) {
    GameObject* zone = Box("Zone", {0, -30, 0}, {50, 2, 50}, true);
    zone->AddComponent<DeathZone>();
    player->TakeDamage(30);
    t.Frames(10);
    tr()->SetPosition({4, -10, 4});
    player->Float();
    fired.clear();
    player->OnTriggerEnter(*zone->GetComponent<Collider>());
    EXPECT_EQ(player->State(), PlayerState::Idle);
    EXPECT_EQ(player->Health(), 100);
    EXPECT_NEAR(Fill(), 0.7f, 1e-4f);
    EXPECT_EQ(tr()->Position(), player->InitialPosition());
    EXPECT_EQ(Fired("TriggerCamera").at(0)["CamerasType"], "InitialCamera");
    EXPECT_EQ(Fired("ResetAllResources").size(), 1u);
    EXPECT_TRUE(TriggerSet("ForceIdle"));
    // The fall check stopped when the fall began; it waits for the next landing.
    EXPECT_FALSE(player->IsCheckingFall());
}

// The death zones below neighbouring islands overlap, so one fall enters several in the same
// physics step: the character goes back once. A fall in a later step sends it back again.
TEST_F(PlayerControllerTest, OverlappingDeathZonesSendTheCharacterBackOncePerFall) {
    GameObject* near = Box("Near", {0, -30, 0}, {200, 4, 200}, true);
    near->AddComponent<DeathZone>();
    GameObject* far = Box("Far", {0, -30, 60}, {200, 4, 200}, true);
    far->AddComponent<DeathZone>();
    t.Frames(2);
    auto fall = [&] {
        tr()->SetPosition({4, -29, 30});
        player->Float();
        fired.clear();
        player->OnTriggerEnter(*near->GetComponent<Collider>());
        player->OnTriggerEnter(*far->GetComponent<Collider>());
        EXPECT_EQ(Fired("TriggerCamera").size(), 1u);
        EXPECT_EQ(Fired("ResetAllResources").size(), 1u);
        EXPECT_EQ(tr()->Position(), player->InitialPosition());
    };
    fall();
    t.Frames(10);
    fall();
}

TEST_F(PlayerControllerTest, APortalSendsTheCharacterBackKeepingItsHealth) {
    GameObject* portal = Box("Portal", {5, 1, 5}, {2, 2, 2}, true);
    auto* teleport = portal->AddComponent<TestPortal>();
    player->TakeDamage(20);
    tr()->SetPosition({5, 0, 5});
    fired.clear();
    player->OnTriggerEnter(*portal->GetComponent<Collider>());
    EXPECT_EQ(teleport->uses, 1);
    EXPECT_EQ(tr()->Position(), player->InitialPosition());
    EXPECT_FALSE(player->CanControl());
    EXPECT_EQ(player->Health(), 80);
    EXPECT_EQ(Fired("OnPlayerDissapeared").size(), 1u);
    EXPECT_EQ(Fired("TriggerCamera").at(0)["CamerasType"], "InitialCamera");
    EXPECT_TRUE(Fired("ResetAllResources").empty());
}

TEST_F(PlayerControllerTest, TheReturnToStartStopsTheCharacterFacingItsStartAndHandsControlOn) {
    tr()->SetEulerAngles({0, 200, 0});
    body->SetVelocity({3, 1, 2});
    probe->Fire(OnTeleport(false));
    EXPECT_EQ(body->Velocity(), Vec3::Zero());
    EXPECT_NEAR(tr()->EulerAngles().y, 0.0f, 1e-3f);
    EXPECT_FALSE(player->CanControl());
    probe->Fire(OnTeleport(true));
    EXPECT_TRUE(player->CanControl());
}

TEST_F(PlayerControllerTest, DamageLowersTheBarAndDeathSendsBackWithFullHealthAFrameLater) {
    int pulses = Haptics::PulseCount();
    player->TakeDamage(30);
    EXPECT_EQ(Haptics::PulseCount(), pulses + 1);
    EXPECT_EQ(player->Health(), 70);
    t.Frames(10);
    EXPECT_NEAR(Fill(), 0.7f, 1e-4f);
    tr()->SetPosition({6, 0, 6});
    t.Frames(1);
    fired.clear();
    player->TakeDamage(100);
    EXPECT_EQ(player->Health(), -30);
    EXPECT_EQ(tr()->Position(), player->InitialPosition());
    EXPECT_EQ(body->Velocity(), Vec3::Zero());
    EXPECT_EQ(Fired("ResetAllResources").size(), 1u);
    EXPECT_EQ(Fired("TriggerCamera").at(0)["CamerasType"], "InitialCamera");
    EXPECT_EQ(player->State(), PlayerState::Idle);
    t.Frames(1);
    EXPECT_EQ(player->Health(), 100);
    t.Frames(10);
    EXPECT_NEAR(Fill(), 1.0f, 1e-4f);
}

TEST_F(PlayerControllerTest, EveryHitAtZeroHealthInOneFrameSendsTheCharacterBack) {
    player->TakeDamage(100);
    player->TakeDamage(10);
    EXPECT_EQ(Fired("ResetAllResources").size(), 2u);
    t.Frames(1);
    EXPECT_EQ(player->Health(), 100);
}

TEST_F(PlayerControllerTest, AfterTheFinishTouchesChangeNothingAndTheBodyKeepsItsVelocity) {
    probe->Fire(FinishSignal(true, 1000, false));
    EXPECT_TRUE(player->Finished());
    EXPECT_FALSE(player->CanControl());
    EXPECT_TRUE(TriggerSet("Win"));
    Tap();
    EXPECT_EQ(player->State(), PlayerState::Idle);
    EXPECT_FALSE(player->IsSearching());
    probe->Fire(OnSwitchControl(true));
    body->SetVelocity({2, 0, 0});
    input().Feed(InputEvent::Down({360, 400}));
    t.Frames(1);
    EXPECT_NEAR(body->Velocity().x, 2.0f, 0.05f);
}

TEST_F(PlayerControllerTest, TheCannonTakesTheCharacterInAndReleasesItIntoTheAir) {
    player->EnterInCannon();
    EXPECT_FALSE(player->CanControl());
    EXPECT_TRUE(TriggerSet("Flip"));
    EXPECT_FALSE(player->GetComponent<HighlightEffect>()->Highlighted());
    player->SwitchRigidbodyState(false);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    player->SwitchRigidbodyState(true);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    player->Float();
    EXPECT_EQ(player->State(), PlayerState::Fly);
    EXPECT_EQ(movement->State(), PlayerState::Fly);
    EXPECT_FALSE(player->IsCheckingFall());
}

}  // namespace
}  // namespace isles
