#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "tests/game/player/PlayerScene.h"
#include "tests/game/resources/HouseBuilder.h"

namespace isles {
namespace {

using testing::House;
using testing::HouseBuilder;
using testing::HouseSetup;
using enum ResourceType;

// The test character on its island with a house area of three levels: level 0 costs a wood,
// level 1 two stone; completing them gives the character +20 and then +30 health.
class HouseAreaTest : public testing::PlayerScene {
protected:
    void LoadHouse() {
        Load("Island.json", [this](Scene& scene) {
            HouseBuilder builder(scene);
            builder.Creator();
            HouseSetup setup;
            setup.prices = {{{Wood, 1}}, {{Stone, 2}}};
            setup.characterUpgrades = {builder.CharacterUpgrade(20), builder.CharacterUpgrade(30)};
            setup.initialLevel = initialLevel;
            setup.cannon = cannon;
            setup.houseName = houseName;
            house = builder.Build(setup);
        });
        glow = t.scene().FindObject("Player/Glow")->GetComponent<ParticleSystem>();
    }
    // Loads the level scene again, as the game does on a replay; its first frame has run.
    void Reload() {
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(0));
        player = t.scene().FindObjectOfType<PlayerController>();
        glow = t.scene().FindObject("Player/Glow")->GetComponent<ParticleSystem>();
        t.Frames(1);
    }
    // Which takers are shown.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (ResourcesTaker* taker : house.takers) {
            shown.push_back(taker->GetGameObject()->ActiveSelf());
        }
        return shown;
    }

    ScopedPrefs prefs;
    int initialLevel = 0;
    bool cannon = false;
    std::string houseName = "House";
    House house;
    ParticleSystem* glow = nullptr;
};

TEST_F(HouseAreaTest, PayingEachLevelUpgradesTheCharacterAndTheLastLevelIsTheFinishedHouse) {
    LoadHouse();
    t.Frames(2);
    EXPECT_EQ(house.area->LevelKey(), "HouseLevel");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(player->PlayerLevel(), 0);
    fired.clear();
    house.takers[0]->DecreaseResourceCount(Wood);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(player->PlayerLevel(), 1);
    EXPECT_EQ(player->OverallHealth(), 120);
    EXPECT_TRUE(glow->IsPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt("HouseLevel", -1), 1);
    std::vector<nlohmann::json> effects = Fired("OnTriggerParticles");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]["type"], "HouseUpgrade");
    EXPECT_EQ(effects[0]["position"], nlohmann::json({8, 0, 0}));
    house.takers[1]->DecreaseResourceCount(Stone);
    house.takers[1]->DecreaseResourceCount(Stone);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(player->OverallHealth(), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("HouseLevel", -1), 2);
    // The finished house: canvas hidden, collider and taker off, nothing more to upgrade.
    ResourcesTaker* finished = house.takers[2];
    EXPECT_FALSE(house.canvases[2]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(finished->GetComponent<BoxCollider>()->Enabled());
    EXPECT_FALSE(finished->Enabled());
    EXPECT_FALSE(house.area->Enabled());
    EXPECT_TRUE(house.area->IsFinished());
    house.area->Upgrade();
    EXPECT_EQ(player->PlayerLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("HouseLevel", -1), 2);
}

// A level file places the house prefab under a name of its own; without a house name set, that
// object name is what the level is saved under.
TEST_F(HouseAreaTest, AnAreaWithoutAHouseNameIsSavedUnderItsObjectsName) {
    houseName = "";
    LoadHouse();
    t.Frames(2);
    EXPECT_EQ(house.area->HouseName(), "Area");
    EXPECT_EQ(house.area->LevelKey(), "AreaLevel");
    house.takers[0]->DecreaseResourceCount(Wood);
    EXPECT_EQ(PlayerPrefs::GetInt("AreaLevel", -1), 1);
}

TEST_F(HouseAreaTest, TheSceneStartsAtTheSavedLevelAndReplaysItsUpgradesWithoutTheGlow) {
    struct Case {
        const char* name;
        int stored;
        int initialLevel;
        std::vector<bool> shown;
        int characterLevel;
    };
    const Case cases[] = {
        {"nothing stored", 0, 0, {true, false, false}, 0},
        {"one level stored", 1, 0, {false, true, false}, 1},
        {"initial level on a first visit", 0, 1, {false, true, false}, 1},
        {"finished", 2, 0, {false, false, true}, 2},
        {"stored beyond the last level", 7, 0, {false, false, true}, 2},
    };
    LoadHouse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("HouseLevel", c.stored);
        initialLevel = c.initialLevel;
        Reload();
        EXPECT_EQ(Shown(), c.shown);
        // The upgrades come one frame after the start.
        EXPECT_EQ(player->PlayerLevel(), 0);
        t.Frames(1);
        EXPECT_EQ(player->PlayerLevel(), c.characterLevel);
        EXPECT_EQ(player->OverallHealth(), (std::vector<int>{100, 120, 150}[c.characterLevel]));
        EXPECT_FALSE(glow->IsPlaying());
    }
}

TEST_F(HouseAreaTest, AReloadBringsBackTheLevelTheUpgradeAndTheHalfPaidPriceOfTheNextLevel) {
    LoadHouse();
    t.Frames(2);
    house.takers[0]->DecreaseResourceCount(Wood);
    house.takers[1]->DecreaseResourceCount(Stone);
    Reload();
    t.Frames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(player->PlayerLevel(), 1);
    EXPECT_FALSE(glow->IsPlaying());
    EXPECT_EQ(house.takers[1]->ReturnNeededResource(), (ResourceCounts{{Stone, 1}}));
    ASSERT_EQ(house.canvases[1]->Items().size(), 1u);
    EXPECT_EQ(house.canvases[1]->Items()[0].second->GetCount()->GetText(), "1");
    house.takers[1]->DecreaseResourceCount(Stone);
    EXPECT_EQ(player->PlayerLevel(), 2);
    EXPECT_TRUE(house.area->IsFinished());
}

TEST_F(HouseAreaTest, ACannonAreaNeverUpgradesTheCharacterAndItsFinishedCannonTakesNothing) {
    PlayerPrefs::SetInt("HouseLevel", 1);
    cannon = true;
    LoadHouse();
    // The finished cannon's own taker zone is switched off at the start.
    EXPECT_EQ(house.cannon->states, std::vector<bool>{false});
    t.Frames(2);
    EXPECT_EQ(player->PlayerLevel(), 0);
    house.takers[1]->DecreaseResourceCount(Stone);
    house.takers[1]->DecreaseResourceCount(Stone);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(player->PlayerLevel(), 0);
    EXPECT_EQ(player->OverallHealth(), 100);
    EXPECT_EQ(house.cannon->states, std::vector<bool>{false});
}

}  // namespace
}  // namespace isles
