#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/resources/Coal.h"
#include "game/resources/Stone.h"
#include "game/resources/Tree.h"
#include "tests/game/resources/ResourceWorld.h"

namespace isles {
namespace {

using testing::ResourceWorld;
using testing::SetField;

class DestroyableObjectTest : public ::testing::Test {
protected:
    // One deposit of class T in a region with the given configuration, started.
    template <typename T>
    T* Single(RegionConfig config, std::vector<std::string> stages = {"tree_0", "tree_1", "tree_2"},
              ResourceType kind = ResourceType::Wood) {
        T* deposit = nullptr;
        w.Load([&](Scene&) {
            RegionConfig* asset = w.Config(config.Health, config.ResourcesCountRange,
                                           config.DelayBeforeRespawn, config.RespawnDuration);
            RegionManager* region = w.Region("Region", asset);
            deposit = w.template Deposit<T>(region->GetTransform(), "Deposit", {3, 0, 0}, stages,
                                            "tree_stump", w.PieceTemplate(kind));
        });
        w.t.Frames(1);
        return deposit;
    }

    static RegionConfig Values(float health, std::pair<int, int> count, float delay = 1.0f,
                               float duration = 2.0f) {
        RegionConfig config;
        config.Health = health;
        config.ResourcesCountRange = count;
        config.DelayBeforeRespawn = delay;
        config.RespawnDuration = duration;
        return config;
    }

    static const Mesh* Shown(const DestroyableObject* deposit) {
        return deposit->GetComponent<MeshFilter>()->GetMesh().get();
    }
    static const Mesh* Model(const std::string& name) { return MeshLibrary::Get(name).get(); }

    ResourceWorld w;
};

TEST_F(DestroyableObjectTest, TheStageShownFollowsHealthWithThresholdsRoundedHalfToEven) {
    struct Case {
        std::vector<std::string> stages;
        float health;
        const char* shown;
    };
    // Health 10. Three stages A, B, C have thresholds 3, 7, 10; four stages A..D have 2, 5, 8, 10
    // (2.5 rounds to 2, 7.5 to 8). The last child is the most damaged stage.
    const std::vector<std::string> three = {"tree_0", "tree_1", "tree_2"};
    const std::vector<std::string> four = {"tree_0", "tree_1", "tree_2", "tree_3"};
    const Case cases[] = {
        {three, 8, "tree_0"},    {three, 7, "tree_1"},     {three, 4, "tree_1"},      {three, 3, "tree_2"},
        {three, 0.5f, "tree_2"}, {three, 0, "tree_stump"}, {three, -3, "tree_stump"}, {four, 9, "tree_0"},
        {four, 8, "tree_1"},     {four, 7.5f, "tree_1"},   {four, 5, "tree_2"},       {four, 2.5f, "tree_2"},
        {four, 2, "tree_3"},     {four, 0, "tree_stump"},
    };
    for (const Case& c : cases) {
        Stone* stone = Single<Stone>(Values(10, {0, 0}), c.stages);
        stone->TakeDamage(10 - c.health);
        EXPECT_EQ(Shown(stone), Model(c.shown)) << c.stages.size() << " stages at health " << c.health;
    }
}

TEST_F(DestroyableObjectTest, AuthoredMeshStaysUntilTheFirstHitAndWithoutStagesUntilDeath) {
    Tree* staged = Single<Tree>(Values(10, {0, 0}), {"tree_1", "tree_2", "tree_3"});
    // The object's own mesh is the first stage's name here; set another to tell them apart.
    staged->GetComponent<MeshFilter>()->SetMesh(MeshLibrary::Get("tree_0"));
    EXPECT_EQ(Shown(staged), Model("tree_0"));
    staged->TakeDamage(1);
    EXPECT_EQ(Shown(staged), Model("tree_1"));

    Tree* bare = Single<Tree>(Values(10, {0, 0}), {});
    bare->TakeDamage(6);
    EXPECT_EQ(Shown(bare), Model("tree_0"));
    bare->TakeDamage(6);
    EXPECT_EQ(Shown(bare), Model("tree_stump"));
}

// Each kind: health 10, damage 4, three pieces per hit.
template <typename T>
struct Kind {
    using Type = T;
};
template <typename K>
class DepositKindTest : public DestroyableObjectTest {};
using Kinds = ::testing::Types<Kind<Tree>, Kind<Stone>, Kind<Coal>>;
TYPED_TEST_SUITE(DepositKindTest, Kinds);

struct KindFacts {
    float shrink;
    ResourceType piece;
    ParticlesType effect;
};
template <typename T>
KindFacts FactsOf();
template <>
KindFacts FactsOf<Tree>() {
    return {0.95f, ResourceType::Wood, ParticlesType::Tree};
}
template <>
KindFacts FactsOf<Stone>() {
    return {0.9f, ResourceType::Stone, ParticlesType::Stone};
}
template <>
KindFacts FactsOf<Coal>() {
    return {0.9f, ResourceType::Coal, ParticlesType::Coal};
}

TYPED_TEST(DepositKindTest, EachHitShrinksLosesHealthThrowsPiecesAndTheThirdKills) {
    using T = typename TypeParam::Type;
    const KindFacts facts = FactsOf<T>();
    T* deposit = this->template Single<T>(DestroyableObjectTest::Values(10, {3, 3}), {"tree_0", "tree_1"},
                                          facts.piece);
    SetField(*deposit, "_particleType", std::string(EnumToName(facts.effect)));
    const float healths[] = {6, 2, -2};
    float scale = 1.0f;
    for (int hit = 0; hit < 3; ++hit) {
        deposit->TakeDamage(4);
        scale *= facts.shrink;
        EXPECT_FLOAT_EQ(deposit->Health(), healths[hit]);
        EXPECT_NEAR(deposit->GetTransform()->LocalScale().x, scale, 1e-5f);
        EXPECT_EQ(this->w.ActivePieces(facts.piece), 3 * (hit + 1)) << "hit " << hit;
        EXPECT_EQ(deposit->ReturnIfIsAlive(), hit < 2);
        EXPECT_EQ(deposit->template GetComponent<Collider>()->Enabled(), hit < 2);
    }
    ASSERT_EQ(this->w.signals->particles.size(), 3u);
    EXPECT_EQ(this->w.signals->particles[0].type, facts.effect);
    EXPECT_EQ(this->w.signals->particles[0].position, (Vec3{3, 1, 0}));
    // Dead: the stump shows, the renderer stays on; a further hit only shrinks.
    EXPECT_EQ(DestroyableObjectTest::Shown(deposit), DestroyableObjectTest::Model("tree_stump"));
    EXPECT_TRUE(deposit->template GetComponent<Renderer>()->Enabled());
    deposit->TakeDamage(4);
    EXPECT_FLOAT_EQ(deposit->Health(), -2);
    EXPECT_NEAR(deposit->GetTransform()->LocalScale().x, scale * facts.shrink, 1e-5f);
    EXPECT_EQ(this->w.ActivePieces(facts.piece), 9);
    EXPECT_EQ(this->w.signals->particles.size(), 3u);
}

TEST_F(DestroyableObjectTest, PiecesPerHitAreDrawnFromTheCountRangeWithoutItsUpperBound) {
    struct Case {
        std::pair<int, int> range;
        std::set<int> possible;
    };
    const Case cases[] = {{{0, 1}, {0}}, {{3, 3}, {3}}, {{2, 5}, {2, 3, 4}}};
    for (const Case& c : cases) {
        Tree* tree = Single<Tree>(Values(1000, c.range));
        std::set<int> seen;
        int before = 0;
        for (int hit = 0; hit < 40; ++hit) {
            tree->TakeDamage(1);
            int now = w.ActivePieces(ResourceType::Wood);
            seen.insert(now - before);
            before = now;
        }
        EXPECT_EQ(seen, c.possible) << c.range.first << ".." << c.range.second;
    }
}

TEST_F(DestroyableObjectTest, APieceStartsTwoUnitsAboveAndBurstsUpwardsWhateverItsMass) {
    Tree* tree = Single<Tree>(Values(10, {1, 2}));
    tree->TakeDamage(1);
    Collectable* piece = w.t.scene().FindObjectOfType<Collectable>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetTransform()->Position(), (Vec3{3, 2, 0}));
    w.t.Frames(2);
    // The force acts over one 0.02 s step: 600 × 0.02 = 12 units per second up, less gravity.
    Vec3 velocity = piece->GetComponent<Rigidbody>()->Velocity();
    EXPECT_GT(velocity.y, 10.0f);
    EXPECT_LT(velocity.y, 12.0f);
    EXPECT_LE(std::abs(velocity.x), 6.0f);
}

TEST_F(DestroyableObjectTest, ThrownPiecesComeFromThePoolBeforeNewCopiesAreMade) {
    Tree* tree = Single<Tree>(Values(100, {2, 2}));
    tree->TakeDamage(1);
    ASSERT_EQ(w.ActivePieces(ResourceType::Wood), 2);
    std::vector<Collectable*> first = w.t.scene().FindObjectsOfType<Collectable>();
    for (Collectable* piece : first) {
        piece->GetPoolObject()->ReturnToPool();
    }
    EXPECT_EQ(w.ActivePieces(ResourceType::Wood), 0);
    tree->TakeDamage(1);
    std::vector<Collectable*> second = w.t.scene().FindObjectsOfType<Collectable>();
    EXPECT_EQ(std::set<Collectable*>(second.begin(), second.end()),
              std::set<Collectable*>(first.begin(), first.end()));
    EXPECT_EQ(Pool<PoolObjectWood>::Count(), 0u);
}

TEST_F(DestroyableObjectTest, ADeadObjectGrowsBackAtItsRespawnPositionFromZeroToUnitScale) {
    Stone* stone = Single<Stone>(Values(10, {0, 0}, 1.0f, 2.0f));
    stone->GetTransform()->SetLocalScale({2, 2, 2});
    stone->TakeDamage(10);
    ASSERT_FALSE(stone->ReturnIfIsAlive());
    // Moved away while dead; it comes back where it stood when the region started.
    stone->GetTransform()->SetPosition({8, 0, 8});
    w.t.Seconds(2.9f);
    EXPECT_FALSE(stone->ReturnIfIsAlive());
    w.t.Seconds(0.15f);
    EXPECT_TRUE(stone->ReturnIfIsAlive());
    EXPECT_TRUE(stone->GetComponent<Collider>()->Enabled());
    EXPECT_EQ(stone->GetTransform()->Position(), (Vec3{3, 0, 0}));
    EXPECT_FLOAT_EQ(stone->Health(), 10);
    EXPECT_EQ(Shown(stone), Model("tree_0"));
    EXPECT_LT(stone->GetTransform()->LocalScale().x, 0.2f);
    w.t.Seconds(2.1f);
    EXPECT_NEAR(stone->GetTransform()->LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(DestroyableObjectTest, ForcedRespawnRestoresPresenceButKeepsHealthAndStumpAndCancelsTheTimedOne) {
    Tree* tree = Single<Tree>(Values(10, {2, 2}));
    const Vec3 startScale = tree->GetTransform()->LocalScale();
    tree->TakeDamage(12);
    tree->ForceRespawn();
    EXPECT_TRUE(tree->ReturnIfIsAlive());
    EXPECT_TRUE(tree->GetComponent<Collider>()->Enabled());
    EXPECT_EQ(tree->GetTransform()->LocalScale(), startScale);
    EXPECT_FLOAT_EQ(tree->Health(), -2);
    EXPECT_EQ(Shown(tree), Model("tree_stump"));
    // The timed respawn would have shown the first stage; it no longer comes.
    w.t.Seconds(4.0f);
    EXPECT_EQ(Shown(tree), Model("tree_stump"));
    // The next hit kills it again at once, and still throws.
    int before = w.ActivePieces(ResourceType::Wood);
    tree->TakeDamage(1);
    EXPECT_FALSE(tree->ReturnIfIsAlive());
    EXPECT_EQ(w.ActivePieces(ResourceType::Wood), before + 2);
}

TEST_F(DestroyableObjectTest, ObjectsOnTheEnemyLayerNeverChangeMesh) {
    Tree* tree = Single<Tree>(Values(10, {0, 0}));
    tree->GetGameObject()->SetLayer(9);
    tree->ObtainMeshes();
    tree->GetComponent<MeshFilter>()->SetMesh(MeshLibrary::Get("enemy_body"));
    tree->TakeDamage(5);
    tree->TakeDamage(5);
    EXPECT_EQ(Shown(tree), Model("enemy_body"));
}

TEST_F(DestroyableObjectTest, AHitWithoutRegionConfigurationIsLoggedAndIgnored) {
    Tree* tree = nullptr;
    w.Load([&](Scene&) { tree = w.Deposit<Tree>(nullptr, "Lonely", {}, {"tree_0"}, "", nullptr); });
    w.t.Frames(1);
    tree->TakeDamage(3);
    EXPECT_TRUE(tree->ReturnIfIsAlive());
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "Tree 'Lonely' was hit but has no region configuration"));
}

TEST_F(DestroyableObjectTest, ATemplateWithoutThePoolComponentOfItsKindThrowsNothing) {
    // A stone thrown from a wood template: the copy lacks the stone pool component.
    Stone* stone = Single<Stone>(Values(10, {2, 2}), {"stone_0"}, ResourceType::Wood);
    stone->TakeDamage(1);
    w.t.Frames(1);
    EXPECT_EQ(w.ActivePieces(ResourceType::Wood), 0);
    EXPECT_FLOAT_EQ(stone->Health(), 9);
}

TEST_F(DestroyableObjectTest, AHitSquashesTheObjectBrieflyAndItSettlesExactlyAtTheShrunkScale) {
    Tree* tree = Single<Tree>(Values(100, {0, 0}));
    Transform* transform = tree->GetTransform();
    tree->TakeDamage(1);
    w.t.Seconds(0.08f);
    // Midway it is wider and lower than the shrunk scale.
    EXPECT_GT(transform->LocalScale().x, 0.95f);
    EXPECT_LT(transform->LocalScale().y, 0.95f);
    // A second hit in the middle of the squash shrinks from where the first settles.
    tree->TakeDamage(1);
    w.t.Seconds(0.5f);
    EXPECT_EQ(transform->LocalScale(), Vec3::One() * (0.95f * 0.95f));

    // A forced respawn in the middle of a squash keeps the start scale afterwards.
    tree->TakeDamage(1);
    w.t.Seconds(0.05f);
    tree->ForceRespawn();
    w.t.Seconds(0.5f);
    EXPECT_EQ(transform->LocalScale(), Vec3::One());
}

}  // namespace
}  // namespace isles
