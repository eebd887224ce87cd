#include <gtest/gtest.h>

#include "engine/fx/Shader.h"
#include "tests/game/enemies/EnemyScene.h"

namespace isles {
namespace {

class DragonTest : public testing::EnemyScene {
protected:
    // The dragon at the island's far edge facing the character, in a region of health 50 and
    // damage 25 whose respawn comes late (10 s); a second renderer on another shader.
    void Lair(Vec3 at = {0, 0, 9}) {
        Load("Island.json", [&](Scene& scene) {
            RegionManager* region = Region(scene, 50, 25);
            dragon = AddDragon(scene, region->GetTransform(), at);
            dragon->GetTransform()->SetEulerAngles({0, 180, 0});
            GameObject* wing = scene.CreateObject("Wing", dragon->GetTransform());
            wing->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get("enemy_arm"));
            auto unlit = std::make_shared<Material>(*Shader::Find("Unlit"));
            unlit->SetColor({0.2f, 0.8f, 0.3f, 1});
            wing->AddComponent<MeshRenderer>()->SetSharedMaterial(unlit);
        });
        config->DelayBeforeRespawn = 4.0f;
        config->RespawnDuration = 6.0f;
        dragonAnimator = dragon->GetComponent<Animator>();
        // The character waits out of the dragon's volume.
        Place({0, 0, -8.5f});
        t.Frames(2);
    }
    float Distance() const { return Vec3::Distance(dragon->GetTransform()->Position(), tr()->Position()); }

    Dragon* dragon = nullptr;
    Animator* dragonAnimator = nullptr;
};

TEST_F(DragonTest, AttacksOnlyWithTheCharacterCloserThanFifteenUnits) {
    Lair();
    struct Case {
        float z;
        bool attacks;
    };
    // The dragon rests at z = 9: the character at z = -5.9 is 14.9 away, at -6 it is 15.
    for (const Case& c : {Case{-6.0f, false}, Case{-5.9f, true}}) {
        SCOPED_TRACE(c.z);
        Place({0, 0, c.z});
        t.Frames(2);
        ASSERT_EQ(dragon->Player(), player);
        EXPECT_NEAR(Distance(), 9.0f - c.z, 0.02f);
        EXPECT_EQ(dragon->HasAttack(), c.attacks);
        EXPECT_EQ(dragon->CanAttack(), !c.attacks);
    }
}

TEST_F(DragonTest, BreathesFireEveryFiveSecondsAndTheFireHurtsWithinItsSphere) {
    Lair();
    Place({0, 0, 6});
    int starts = 0;
    bool attacking = false;
    bool breathed = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        t.Frames(1);
        breathed = breathed || fire->IsPlaying();
        starts += dragon->HasAttack() && !attacking ? 1 : 0;
        attacking = dragon->HasAttack();
    }
    // Attacks at about 0, 5 and 10 s, each hitting 1.35 s later: the mouth's sphere reaches the
    // character each time.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(player->Health(), 100 - 3 * 25);
    // The animation starts the breath, and has stopped it again 2.6 s into the third attack.
    EXPECT_TRUE(breathed);
    t.Seconds(1.0f);
    EXPECT_FALSE(fire->IsPlaying());
}

TEST_F(DragonTest, LeavingStopsTheAttackAtOnceAndReturningStartsOneAgain) {
    Lair();
    Place({0, 0, 0});
    t.Frames(2);
    ASSERT_TRUE(dragon->HasAttack());
    t.Seconds(1.0f);
    Place({0, 0, -8.5f});  // beyond the volume's 16 units (17.5 away)
    t.Frames(2);
    EXPECT_EQ(dragon->Player(), nullptr);
    EXPECT_FALSE(dragon->HasAttack());
    EXPECT_TRUE(dragon->CanAttack());
    EXPECT_FALSE(dragonAnimator->GetBool("Attack"));
    Place({0, 0, 0});
    t.Frames(2);
    EXPECT_TRUE(dragon->HasAttack());
}

TEST_F(DragonTest, TheKillingHitFiresTheFinishOnceAndTheDragonAttacksNoMore) {
    Lair();
    Place({0, 0, 0});
    t.Frames(2);
    fired.clear();
    dragon->TakeDamage(30);
    EXPECT_TRUE(Fired("FinishSignal").empty());
    dragon->TakeDamage(30);
    dragon->TakeDamage(30);
    auto finishes = Fired("FinishSignal");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0],
              (nlohmann::json{{"IsWin", true}, {"AmountOfPoints", 1000}, {"ShowPoints", false}}));
    EXPECT_FALSE(dragon->GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_TRUE(dragonAnimator->GetBool("Die"));
    int health = player->Health();
    t.Seconds(3.0f);
    EXPECT_EQ(player->Health(), health);
    EXPECT_FALSE(fire->IsPlaying());
}

TEST_F(DragonTest, ItFadesToTransparentWhiteAndIsGoneFourSecondsAfterDeath) {
    Lair();
    std::vector<Renderer*> renderers = dragon->AllRenderers();
    ASSERT_EQ(renderers.size(), 2u);
    dragon->TakeDamage(50);
    t.Seconds(1.05f);
    EXPECT_TRUE(finish->IsPlaying());
    for (Renderer* renderer : renderers) {
        std::shared_ptr<Material> material = renderer->SharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(&material->GetShader(), &Shader::Standard());
        EXPECT_EQ(material->GetTag("RenderType"), "Transparent");
        EXPECT_EQ(material->GetInt("_SrcBlend"), 5);
        EXPECT_EQ(material->GetInt("_DstBlend"), 10);
        EXPECT_EQ(material->GetInt("_ZWrite"), 0);
        EXPECT_TRUE(material->IsKeywordEnabled("_ALPHABLEND_ON"));
        EXPECT_FALSE(material->IsKeywordEnabled("_ALPHATEST_ON"));
        EXPECT_FALSE(material->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
        EXPECT_EQ(material->RenderQueue(), 3000);
    }
    t.Seconds(2.85f);
    Ref<GameObject> object = dragon->GetGameObject();
    ASSERT_TRUE(object);
    for (Renderer* renderer : renderers) {
        Color c = renderer->SharedMaterial()->GetColor();
        EXPECT_NEAR(c.a, 0.0f, 0.02f);
        EXPECT_NEAR(c.r, 1.0f, 0.02f);
        EXPECT_NEAR(c.g, 1.0f, 0.02f);
    }
    t.Seconds(0.2f);
    EXPECT_FALSE(object);
    // The finish effect lives on without the dragon, stopped, its particles finishing.
    EXPECT_EQ(finish->GetTransform()->Parent(), nullptr);
    EXPECT_FALSE(finish->IsEmitting());
}

}  // namespace
}  // namespace isles
