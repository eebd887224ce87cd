#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "tests/game/resources/HouseBuilder.h"

namespace isles {
namespace {

using testing::House;
using testing::HouseBuilder;
using testing::HouseSetup;
using testing::ResourceWorld;
using enum ResourceType;

// A three-level house area (no character) whose first level costs the given price, loaded
// with whatever the preferences hold.
class ResourcesTakerTest : public ::testing::Test {
protected:
    void Load(std::vector<Upgrade> price, bool cannon = false) {
        w.Load([&](Scene& scene) {
            HouseBuilder builder(scene);
            builder.Creator();
            HouseSetup setup;
            setup.prices = {price, {{Coal, 1}}};
            setup.cannon = cannon;
            house = builder.Build(setup);
        });
        w.t.Frames(2);
        taker = house.takers[0];
    }
    static int Saved(const std::string& kind) { return PlayerPrefs::GetInt("Area/Level0/" + kind, -1); }

    ScopedPrefs prefs;
    ResourceWorld w;
    House house;
    ResourcesTaker* taker = nullptr;
};

TEST_F(ResourcesTakerTest, SavedProgressIsSubtractedAndEveryArrivalIsSavedUntilThePricePays) {
    PlayerPrefs::SetInt("Area/Level0/Wood", 1);
    Load({{Wood, 3}, {Stone, 2}});
    EXPECT_EQ(taker->ResourceKey(Wood), "Area/Level0/Wood");
    EXPECT_EQ(taker->ReturnNeededResource(), (ResourceCounts{{Wood, 2}, {Stone, 2}}));
    taker->DecreaseResourceCount(Wood);
    EXPECT_EQ(Saved("Wood"), 2);
    EXPECT_EQ(Saved("Stone"), 0);
    // A kind outside the price changes nothing.
    taker->DecreaseResourceCount(Coal);
    EXPECT_EQ(taker->Delivered(Coal), 0);
    taker->DecreaseResourceCount(Stone);
    taker->DecreaseResourceCount(Wood);
    EXPECT_EQ(taker->ReturnNeededResource(), (ResourceCounts{{Stone, 1}}));
    EXPECT_EQ(Saved("Wood"), 3);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 0);
    taker->DecreaseResourceCount(Stone);
    EXPECT_EQ(Saved("Wood"), 0);
    EXPECT_EQ(Saved("Stone"), 0);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 1);
}

TEST_F(ResourcesTakerTest, APieceForAKindAlreadyPaidCountsButNeverMakesASecondUpgrade) {
    Load({{Wood, 1}, {Stone, 1}});
    taker->DecreaseResourceCount(Wood);
    // More wood than the price: counted and saved, the upgrade still waits for the stone.
    taker->DecreaseResourceCount(Wood);
    EXPECT_EQ(taker->Delivered(Wood), 2);
    EXPECT_EQ(Saved("Wood"), 2);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 0);
    taker->DecreaseResourceCount(Stone);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 1);
    // Late pieces at the paid taker: counted, but nothing saved again and no second upgrade.
    taker->DecreaseResourceCount(Stone);
    taker->DecreaseResourceCount(Wood);
    EXPECT_EQ(taker->Delivered(Stone), 2);
    EXPECT_EQ(Saved("Wood"), 0);
    EXPECT_EQ(Saved("Stone"), 0);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("HouseLevel", -1), 1);
}

TEST_F(ResourcesTakerTest, SavedCountsAboveThePriceCountAsPaidSoTheTakerCanStillComplete) {
    struct Case {
        const char* name;
        int wood;
        int stone;
        ResourceCounts needs;
        int level;
    };
    // The price is 5 wood and 2 stone, lowered since the counts were saved.
    const Case cases[] = {
        {"wood over the price", 7, 0, {{Stone, 2}}, 0},
        {"everything over the price", 7, 3, {}, 1},
        {"damaged negative count", -4, 1, {{Wood, 5}, {Stone, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPrefs fresh;
        PlayerPrefs::SetInt("Area/Level0/Wood", c.wood);
        PlayerPrefs::SetInt("Area/Level0/Stone", c.stone);
        ResourceWorld world;
        House built;
        world.Load([&](Scene& scene) {
            HouseBuilder builder(scene);
            HouseSetup setup;
            setup.canvas = false;
            setup.prices = {{{Wood, 5}, {Stone, 2}}};
            built = builder.Build(setup);
        });
        world.t.Frames(3);
        EXPECT_EQ(built.takers[0]->ReturnNeededResource(), c.needs);
        // A price met in full by what was saved is completed one frame after the start.
        EXPECT_EQ(built.area->HouseUpgradeIndex(), c.level);
        EXPECT_FALSE(world.t.log.Texts(LogLevel::Warning).empty());
        if (c.level == 0) {
            for (int i = 0; i < 5; ++i) {
                built.takers[0]->DecreaseResourceCount(Wood);
                built.takers[0]->DecreaseResourceCount(Stone);
            }
            EXPECT_EQ(built.area->HouseUpgradeIndex(), 1);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("Area/Level0/Wood", -1), 0);
    }
}

TEST_F(ResourcesTakerTest, ATakerWithoutAPriceAsksForNothingAndNeverCompletes) {
    Load({});
    EXPECT_TRUE(taker->CollectedAllResources());
    EXPECT_TRUE(taker->ReturnNeededResource().empty());
    w.t.Frames(3);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 0);
}

TEST_F(ResourcesTakerTest, ACannonsZoneHidesItsBoardingZoneAndShowsItASecondAfterTheCharacterLeaves) {
    Load({{Wood, 1}}, true);
    ResourceTakerTrigger* zone = house.zones.back();
    ASSERT_EQ(zone->ReturnTaker(), house.takers.back());
    // Zones of levels that are no cannon ask nothing of it.
    house.zones[0]->TriggerAura(false);
    EXPECT_TRUE(house.cannon->auras.empty());
    house.takers.back()->GetGameObject()->SetActive(true);
    zone->TriggerAura(false);
    EXPECT_EQ(house.cannon->auras, std::vector<bool>{false});
    zone->TriggerAura(true);
    w.t.Seconds(0.5f);
    // Back within the second: the pending showing is cancelled.
    zone->TriggerAura(false);
    w.t.Seconds(1.5f);
    EXPECT_EQ(house.cannon->auras, (std::vector<bool>{false, false}));
    zone->TriggerAura(true);
    w.t.Seconds(0.9f);
    EXPECT_EQ(house.cannon->auras.size(), 2u);
    w.t.Seconds(0.2f);
    EXPECT_EQ(house.cannon->auras, (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace isles
