#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/autoplay/IslandMap.h"
#include "game/player/PlayerController.h"
#include "game/travel/CannonTrigger.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

// An island 20 x 20 around the origin (its ground and its volume), a tree at (0, 5), a closed
// cannon entry at (6, 0).
class IslandMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* ground = t.Create("Island");
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        GameObject* volume = t.Create("IslandVolume", ground->GetTransform());
        volume->SetLayer(PlayerController::kIslandLayer);
        auto* box = volume->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({20, 4, 20});
        tree = t.Create("Tree");
        tree->GetTransform()->SetPosition({0, 0, 5});
        auto* trunk = tree->AddComponent<CapsuleCollider>();
        trunk->SetRadius(0.5f);
        trunk->SetHeight(3.0f);
        trunk->SetCenter({0, 1.5f, 0});
        entry = t.Create("Aura");
        entry->GetTransform()->SetPosition({6, 0, 0});
        auto* aura = entry->AddComponent<BoxCollider>();
        aura->SetIsTrigger(true);
        aura->SetSize({2, 2, 2});
        aura->SetCenter({0, 1, 0});
        entry->AddComponent<CannonTrigger>();
        map.Read(t.scene());
    }

    testing::TestWorld t;
    GameObject* tree = nullptr;
    GameObject* entry = nullptr;
    IslandMap map;
};

TEST_F(IslandMapTest, TheIslandIsItsVolumesBoxNamedAfterTheGround) {
    ASSERT_EQ(map.Islands().size(), 1u);
    const Island& island = map.Islands()[0];
    EXPECT_EQ(island.name, "Island");
    EXPECT_EQ(map.IslandAt({9.5f, -9.5f}), &island);
    EXPECT_EQ(map.IslandAt({10.5f, 0}), nullptr);
    EXPECT_EQ(map.IslandAt({10.5f, 0}, -1.0f), &island) << "a negative margin reaches past the edge";
    EXPECT_EQ(island.Clamp({30, -30}, 1.0f), (Vec2{9, -9}));
    // The ground itself is walked on, not around; the tree and the closed entry are obstacles.
    ASSERT_EQ(map.Obstacles().size(), 2u);
    EXPECT_NE(map.ObstacleOf(*tree), nullptr);
    EXPECT_NE(map.ObstacleOf(*entry), nullptr);
    EXPECT_FLOAT_EQ(IslandMap::RadiusOf(*tree), 0.5f);
}

TEST_F(IslandMapTest, TheWayRoundsWhatStandsInItAndStaysOnTheIsland) {
    struct Case {
        std::string what;
        Vec2 from;
        Vec2 to;
        bool towardsTree;  // the goal is the tree itself
        bool straight;
    };
    const Case cases[] = {
        {"a clear way", {0, 0}, {-5, 0}, false, true},
        {"past the tree", {0, 0}, {0, 9}, false, false},
        {"up to the tree it strikes", {0, 0}, {0, 5}, true, true},
        {"past the cannon's entry, not into it", {0, 0}, {9, 0}, false, false},
        {"past the tree along the edge", {9, 5}, {-9, 5}, false, false},
    };
    for (const Case& c : cases) {
        const Island* island = map.IslandAt(c.from);
        Vec2 heading = map.Heading(c.from, c.to, c.towardsTree ? tree : nullptr, island);
        Vec2 straight = (c.to - c.from).Normalized();
        EXPECT_NEAR(heading.Length(), 1.0f, 1e-4f) << c.what;
        if (c.straight) {
            EXPECT_NEAR(Vec2::Distance(heading, straight), 0.0f, 1e-4f) << c.what;
            continue;
        }
        // Walking on along the heading clears the obstacle in the way and keeps to the island.
        bool clear = true;
        Vec2 at = c.from;
        for (int step = 0; step < 200 && Vec2::Distance(at, c.to) > 0.2f; ++step) {
            at = at + map.Heading(at, c.to, nullptr, island) * 0.1f;
            for (const Obstacle& obstacle : map.Obstacles()) {
                clear = clear && Vec2::Distance(at, obstacle.centre) >= obstacle.radius - 0.05f;
            }
            EXPECT_TRUE(island->Contains(at)) << c.what << " at " << at;
        }
        EXPECT_TRUE(clear) << c.what;
        EXPECT_LT(Vec2::Distance(at, c.to), 0.2f) << c.what << " ends at " << at;
    }
}

}  // namespace
}  // namespace isles
