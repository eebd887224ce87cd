#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Sounds.h"
#include "framework/signals/OnPlayerDissapeared.h"
#include "tests/game/enemies/EnemyScene.h"

namespace isles {
namespace {

class EnemyTest : public testing::EnemyScene {
protected:
    // One enemy in a region of health 30 and damage 10; its respawn point is where it starts.
    // extra adds more to the scene before it starts.
    void Arena(Vec3 enemyAt, float detection = 6.0f, float speed = 2.5f,
               std::function<void(Scene&)> extra = {}) {
        Load("Island.json", [&](Scene& scene) {
            GameObject* point = scene.CreateObject("Respawn");
            point->GetTransform()->SetPosition(enemyAt);
            RegionManager* region = Region(scene, 30, 10, point->GetTransform());
            enemy = AddEnemy(scene, region->GetTransform(), enemyAt, detection, speed);
            if (extra) {
                extra(scene);
            }
        });
        agent = enemy->GetComponent<NavMeshAgent>();
        target = enemy->GetComponent<DestinationTarget>();
        enemyAnimator = enemy->GetComponent<Animator>();
        // Contacts begin at the first physics step.
        t.Frames(2);
    }
    Transform* et() const { return enemy->GetTransform(); }
    float Distance() const { return Vec3::Distance(et()->Position(), tr()->Position()); }

    Enemy* enemy = nullptr;
    NavMeshAgent* agent = nullptr;
    DestinationTarget* target = nullptr;
    Animator* enemyAnimator = nullptr;
};

TEST_F(EnemyTest, WaitsUntilTheCharacterComesNearThenWalksAroundAnObstacleAndStrikes) {
    // A wall between them; the character comes within reach of the detection volume behind it.
    Arena({0, 0, 7.5f}, 7.0f, 3.0f, [this](Scene& scene) {
        Box("Wall", {-1, 1, 3.5f}, {12, 2, 1}, false, 0, &scene);
    });
    Place({0, 0, -6});
    t.Frames(2);
    EXPECT_EQ(enemy->Player(), nullptr);
    EXPECT_EQ(target->Target(), nullptr);
    t.Seconds(1.0f);
    EXPECT_LT(Vec3::Distance(et()->Position(), {0, 0, 7.5f}), 0.05f);
    EXPECT_EQ(Alpha(*enemy), 0.0f);

    Place({0, 0, 1.5f});
    t.Frames(2);
    EXPECT_EQ(enemy->Player(), player);
    EXPECT_EQ(target->Target(), tr());
    t.Seconds(0.5f);
    EXPECT_EQ(Alpha(*enemy), 1.0f);
    bool throughWall = false;
    for (int frame = 0; frame < 60 * 8 && !enemy->IsStriking(); ++frame) {
        t.Frames(1);
        Vec3 p = et()->Position();
        throughWall = throughWall || (p.x < 5.0f && std::fabs(p.z - 3.5f) < 0.5f);
    }
    EXPECT_FALSE(throughWall);
    EXPECT_TRUE(enemy->IsStriking());
    EXPECT_LT(Distance(), Enemy::kStrikeDistance);
    // It faces the character, upright.
    Vec3 toPlayer = (tr()->Position() - et()->Position());
    toPlayer.y = 0;
    EXPECT_GT(Vec3::Dot(et()->Forward(), toPlayer.Normalized()), 0.99f);
    EXPECT_NEAR(et()->Forward().y, 0.0f, 1e-4f);
}

// One arena per test: the character's scene is loaded once per fixture.
TEST_F(EnemyTest, AtOnePointNineUnitsAStrikeStartsInThatFrame) {
    // A standing enemy (speed 0): the distance stays as placed.
    Arena({2, 0, 0}, 6.0f, 0.0f);
    Place({0.1f, 0, 0});
    t.Frames(2);
    ASSERT_EQ(enemy->Player(), player);
    EXPECT_TRUE(enemy->IsStriking());
    EXPECT_FALSE(enemy->CanAttack());
    EXPECT_EQ(target->Target(), et());
}

TEST_F(EnemyTest, AtExactlyTwoUnitsNoStrikeStarts) {
    Arena({2, 0, 0}, 6.0f, 0.0f);
    Place({0, 0, 0});
    t.Seconds(1.0f);
    EXPECT_EQ(enemy->Player(), player);
    EXPECT_FALSE(enemy->IsStriking());
    EXPECT_EQ(player->Health(), 100);
}

// How many enemy strikes have been heard since the count was last cleared.
std::size_t StrikesHeard() {
    std::size_t heard = 0;
    for (const PlatformCall& call : PlatformCalls::OfKind("sound")) {
        heard += call.name == "EnemyStrike" ? 1 : 0;
    }
    return heard;
}

TEST_F(EnemyTest, StrikesComeTwoSecondsApartAndTheAnimationLandsEachBlow) {
    Sounds::Register("EnemyStrike", std::vector<float>(8, 0.5f));
    PlatformCalls::Clear();
    Arena({1.5f, 0, 0}, 6.0f, 0.0f);
    // The first strike began as the character was detected; the later ones are timed here.
    ASSERT_TRUE(enemy->IsStriking());
    std::vector<float> starts;
    bool striking = true;
    for (int frame = 0; frame < 60 * 7; ++frame) {
        t.Frames(1);
        if (enemy->IsStriking() && !striking) {
            starts.push_back(static_cast<float>(frame) / 60.0f);
        }
        striking = enemy->IsStriking();
    }
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], Enemy::kStrikePause);
        EXPECT_LT(starts[i] - starts[i - 1], Enemy::kStrikePause + 0.05f);
    }
    // Four blows of the region's damage, from the attack animation's event, each heard.
    EXPECT_EQ(enemy->Damage(), 10);
    EXPECT_EQ(player->Health(), 60);
    EXPECT_EQ(StrikesHeard(), 4u);
}

TEST_F(EnemyTest, ACharacterThatLeftDuringAStrikeIsWalkedAfterButNotStruckUntilRecordedAgain) {
    Arena({1.5f, 0, 0}, 4.0f, 2.0f);
    ASSERT_TRUE(enemy->IsStriking());
    Place({-8, 0, 0});
    t.Frames(2);
    EXPECT_EQ(enemy->Player(), nullptr);
    EXPECT_EQ(target->Target(), et());
    Vec3 standing = et()->Position();
    t.Seconds(2.0f);
    // The strike is over: the enemy walks after the character it struck at.
    EXPECT_FALSE(enemy->IsStriking());
    EXPECT_EQ(target->Target(), tr());
    t.Seconds(0.5f);
    EXPECT_LT(et()->Position().x, standing.x - 0.3f);
    // Its detection volume reaches the character again: chase and strike as before.
    for (int frame = 0; frame < 60 * 6 && !enemy->IsStriking(); ++frame) {
        EXPECT_TRUE(enemy->Player() || !enemy->IsStriking());
        t.Frames(1);
    }
    EXPECT_EQ(enemy->Player(), player);
    EXPECT_TRUE(enemy->IsStriking());
}

TEST_F(EnemyTest, TheThreeDyingTriggersComeUpAboutAThirdOfTheTimeEach) {
    Random::Global().SetSeed(7);
    std::array<int, 3> counts{};
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        int id = Enemy::ReturnRandomDieAnimation();
        counts[0] += id == Enemy::Die1;
        counts[1] += id == Enemy::Die2;
        counts[2] += id == Enemy::Die3;
    }
    EXPECT_EQ(counts[0] + counts[1] + counts[2], draws);
    for (int count : counts) {
        EXPECT_NEAR(count, draws / 3, 100);
    }
}

TEST_F(EnemyTest, AHitPushesItAwayFromWhereItFaces) {
    Arena({3, 0, 0}, 6.0f, 0.0f);
    Place({0, 0, 0});
    t.Frames(2);
    // Facing the character (-x), the push goes +x.
    ASSERT_LT(et()->Forward().x, -0.99f);
    enemy->TakeDamage(5);
    t.Frames(2);
    EXPECT_GT(enemy->GetComponent<Rigidbody>()->Velocity().x, 3.0f);
    EXPECT_EQ(enemy->Health(), 25);
}

TEST_F(EnemyTest, ADeadEnemyVanishesAndNeitherTurnsNorStrikes) {
    Arena({1.5f, 0, 0}, 6.0f, 0.0f);
    t.Seconds(2.5f);  // past the first strike
    fired.clear();
    Quat facing = et()->Rotation();
    int health = player->Health();
    enemy->TakeDamage(30);
    EXPECT_FALSE(enemy->ReturnIfIsAlive());
    EXPECT_FALSE(agent->Enabled());
    EXPECT_FALSE(enemy->GetComponent<CapsuleCollider>()->Enabled());
    for (Renderer* renderer : enemy->GetGameObject()->GetComponentsInChildren<Renderer>()) {
        EXPECT_FALSE(renderer->Enabled());
    }
    auto* enemyBody = enemy->GetComponent<Rigidbody>();
    EXPECT_FALSE(enemyBody->UseGravity());
    EXPECT_EQ(enemyBody->Drag(), 100000.0f);
    bool died =
        enemyAnimator->GetBool("Die1") || enemyAnimator->GetBool("Die2") || enemyAnimator->GetBool("Die3");
    EXPECT_TRUE(died);
    // The death effect above it (after the hit effect).
    auto particles = Fired("OnTriggerParticles");
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[1]["type"], "Enemy");
    EXPECT_NEAR(particles[1]["position"][1].get<float>(), et()->Position().y + 2.0f, 1e-4f);

    Sounds::Register("EnemyStrike", std::vector<float>(8, 0.5f));
    PlatformCalls::Clear();
    Place({0, 0, 1});
    t.Seconds(2.5f);
    EXPECT_EQ(player->Health(), health);
    EXPECT_EQ(StrikesHeard(), 0u);
    EXPECT_FALSE(enemy->IsStriking());
    EXPECT_EQ(et()->Rotation(), facing);
    // The agent is off: where it walks does not change.
    enemy->SetDestination(tr(), true);
    EXPECT_EQ(target->Target(), et());
}

TEST_F(EnemyTest, RespawnResumesTheChaseWithTheBarWhenTheCharacterIsStillThere) {
    Arena({3, 0, 0}, 6.0f, 0.0f);
    Place({0, 0, 0});
    t.Frames(2);
    ASSERT_EQ(enemy->Player(), player);
    enemy->TakeDamage(30);
    fired.clear();
    t.Seconds(3.1f);
    EXPECT_TRUE(enemy->ReturnIfIsAlive());
    EXPECT_TRUE(agent->Enabled());
    EXPECT_TRUE(enemy->CanAttack());
    EXPECT_EQ(target->Target(), tr());
    EXPECT_EQ(enemy->Health(), 30);
    EXPECT_TRUE(enemy->GetComponent<Rigidbody>()->UseGravity());
    // The respawn effect at the respawn point.
    auto particles = Fired("OnTriggerParticles");
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]["type"], "Enemy");
    t.Seconds(0.6f);
    EXPECT_EQ(Alpha(*enemy), 1.0f);
    for (Renderer* renderer : enemy->GetGameObject()->GetComponentsInChildren<Renderer>()) {
        EXPECT_TRUE(renderer->Enabled());
    }
}

TEST_F(EnemyTest, RespawnWithoutTheCharacterWaits) {
    Arena({3, 0, 0}, 6.0f, 0.0f);
    Place({-8, 0, 0});
    t.Frames(2);
    ASSERT_EQ(enemy->Player(), nullptr);
    enemy->TakeDamage(30);
    t.Seconds(3.7f);
    EXPECT_TRUE(enemy->ReturnIfIsAlive());
    EXPECT_EQ(target->Target(), et());
    EXPECT_EQ(Alpha(*enemy), 0.0f);
}

TEST_F(EnemyTest, ATeleportedCharacterIsForgotten) {
    Arena({3, 0, 0}, 6.0f);
    Place({0, 0, 0});
    t.Frames(2);
    ASSERT_EQ(enemy->Player(), player);
    probe->Fire(OnPlayerDissapeared());
    EXPECT_EQ(enemy->Player(), nullptr);
    EXPECT_EQ(target->Target(), et());
    EXPECT_TRUE(enemyAnimator->GetBool("Idle"));
}

}  // namespace
}  // namespace isles
