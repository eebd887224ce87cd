#include <gtest/gtest.h>

#include <map>

#include "engine/platform/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/tween/Tweens.h"
#include "framework/signals/ResetAllResources.h"
#include "tests/game/resources/HouseBuilder.h"

namespace isles {
namespace {

using testing::House;
using testing::HouseBuilder;
using testing::HouseSetup;
using testing::ResourceWorld;
using enum ResourceType;

// A stand-in character at the origin carrying pieces that have landed in the given order, and a
// three-level house area 8 units away whose first level costs the given price.
class SellingTest : public ::testing::Test {
protected:
    void Build(std::vector<ResourceType> carried, std::vector<Upgrade> price, int limit = 10) {
        w.Load([&](Scene& scene) {
            stack = w.Character({0, 0, 0}, limit);
            for (std::size_t i = 0; i < carried.size(); ++i) {
                pieces.push_back(w.Piece(carried[i], {-10.0f - 2.0f * static_cast<float>(i), 0.2f, 10.0f}));
            }
            HouseBuilder builder(scene);
            builder.Creator();
            HouseSetup setup;
            setup.prices = {price, {{Coal, 1}}};
            house = builder.Build(setup);
        });
        w.t.Frames(2);
        anchor = stack->GetTransform()->Find("StackAnchor");
        for (Collectable* piece : pieces) {
            bool taken = false;
            stack->StackObject(*piece, [&taken] { taken = true; });
            ASSERT_TRUE(taken);
        }
        w.t.Seconds(0.8f);
        for (ResourceType type : kResourceTypes) {
            ASSERT_EQ(stack->CarriedCount(type), std::count(carried.begin(), carried.end(), type));
        }
        taker = house.takers[0];
    }
    // Runs frames for the given seconds and notes, for every piece that leaves the anchor, the
    // time since `since` at which it left.
    void WatchLaunches(float seconds, float since) {
        const int frames = static_cast<int>(seconds / testing::TestWorld::kFrame + 0.5f);
        for (int f = 0; f < frames; ++f) {
            Note(since);
            w.t.Frames(1);
        }
        Note(since);
    }
    void Note(float since) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!launched.contains(i) && pieces[i]->GetTransform()->Parent() != anchor) {
                launched[i] = w.t.world.GetTime().time - since;
            }
        }
    }
    float Now() { return w.t.world.GetTime().time; }

    ScopedPrefs prefs;
    ResourceWorld w;
    StackHandler* stack = nullptr;
    Transform* anchor = nullptr;
    std::vector<Collectable*> pieces;
    House house;
    ResourcesTaker* taker = nullptr;
    std::map<std::size_t, float> launched;
};

TEST_F(SellingTest, ThePriceIsPaidFromTheTopOfEachKindTenPiecesASecondInPriceOrder) {
    // Five wood landed first, then one stone; the price lists stone after wood.
    Build({Wood, Wood, Wood, Wood, Wood, Stone}, {{Wood, 3}, {Stone, 2}});
    const int pulses = Haptics::PulseCount();
    const float start = Now();
    stack->StartSellResources(*taker, true);
    WatchLaunches(0.6f, start);
    // Last landed first within a kind; one launch every 0.1 s across kinds.
    const std::map<std::size_t, float> expected = {{4, 0.0f}, {3, 0.1f}, {2, 0.2f}, {5, 0.3f}};
    ASSERT_EQ(launched.size(), expected.size());
    for (const auto& [piece, time] : expected) {
        ASSERT_TRUE(launched.contains(piece)) << piece;
        EXPECT_NEAR(launched[piece], time, 0.02f) << piece;
    }
    // The pieces left behind close the gap at once.
    EXPECT_EQ(anchor->ChildCount(), 2);
    EXPECT_EQ(pieces[0]->GetTransform()->LocalPosition().y, 0.0f);
    w.t.Seconds(1.0f);
    EXPECT_EQ(taker->RemainingNeed(Wood), 0);
    EXPECT_EQ(taker->RemainingNeed(Stone), 1);
    EXPECT_EQ(stack->CarriedCount(Wood), 2);
    EXPECT_EQ(stack->AcceptedCount(Wood), 2);
    EXPECT_EQ(stack->CarriedCount(Stone), 0);
    EXPECT_EQ(stack->AcceptedCount(Stone), 0);
    // Arrived pieces are back in their pools, each arrival pulsed and was saved.
    EXPECT_EQ(Pool<PoolObjectWood>::Count(), 3u);
    EXPECT_EQ(Pool<PoolObjectStone>::Count(), 1u);
    EXPECT_FALSE(pieces[4]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Haptics::PulseCount(), pulses + 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Area/Level0/Wood", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Area/Level0/Stone", -1), 1);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 0);
}

TEST_F(SellingTest, ASoldPieceArcsOverTheMidpointSpinningAndSlowsIntoTheTaker) {
    Build({Wood}, {{Wood, 1}});
    const Vec3 from = anchor->Position();
    const Vec3 to = taker->GetTransform()->Position();
    Transform* piece = pieces[0]->GetTransform();
    const Quat landed = piece->Rotation();
    stack->StartSellResources(*taker, true);
    float highest = piece->Position().y;
    float xAtQuarter = 0.0f;
    Quat atHalf;
    for (int f = 1; f <= 55; ++f) {
        w.t.Frames(1);
        highest = std::max(highest, piece->Position().y);
        if (f == 15) {
            xAtQuarter = piece->Position().x;
        }
        if (f == 30) {
            atHalf = piece->Rotation();
        }
    }
    // The curve passes 4 units above the midpoint.
    EXPECT_NEAR(highest, (from.y + to.y) / 2 + 4, 0.3f);
    // Out-quadratic: a quarter of the time covers well over a quarter of the way.
    EXPECT_GT((xAtQuarter - from.x) / (to.x - from.x), 0.35f);
    // Half way through the spin the piece has turned well away from how it sat on the stack.
    EXPECT_LT(std::abs(Quat::Dot(atHalf, landed)), 0.999f);
    w.t.Seconds(0.2f);
    EXPECT_EQ(taker->Delivered(Wood), 1);
}

TEST_F(SellingTest, LeavingTheZoneStopsLaunchingAtOnceButPiecesInTheAirStillCount) {
    Build({Wood, Wood, Wood, Wood, Wood, Stone}, {{Wood, 3}, {Stone, 2}});
    stack->StartSellResources(*taker, true);
    w.t.Seconds(0.15f);
    w.signals->counts.clear();
    stack->StartSellResources(*taker, false);
    // Every kind's counter is refreshed with what is on the back now.
    ASSERT_EQ(w.signals->counts.size(), 3u);
    EXPECT_EQ(w.signals->counts[0].count, 3);
    EXPECT_EQ(w.signals->counts[1].count, 1);
    EXPECT_EQ(w.signals->counts[2].count, 0);
    w.t.Seconds(1.2f);
    EXPECT_EQ(taker->Delivered(Wood), 2);
    EXPECT_EQ(taker->RemainingNeed(Wood), 1);
    EXPECT_EQ(taker->RemainingNeed(Stone), 2);
    EXPECT_EQ(stack->CarriedCount(Wood), 3);
    EXPECT_EQ(stack->CarriedCount(Stone), 1);
}

TEST_F(SellingTest, ComingBackWhilePiecesAreInTheAirSendsNoMoreThanThePriceAndUpgradesOnce) {
    Build({Wood, Wood, Wood, Wood, Wood, Stone}, {{Wood, 3}, {Stone, 1}});
    stack->StartSellResources(*taker, true);
    w.t.Seconds(0.15f);
    stack->StartSellResources(*taker, false);
    // Two wood are in the air; the new sale sends the one wood still owed, then the stone.
    stack->StartSellResources(*taker, true);
    EXPECT_EQ(stack->SellingTo(*taker, Wood), 3);
    w.t.Seconds(1.5f);
    EXPECT_EQ(stack->CarriedCount(Wood), 2);
    EXPECT_EQ(taker->Delivered(Wood), 3);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Area/Level0/Wood", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("HouseLevel", -1), 1);
    EXPECT_FALSE(taker->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(house.takers[1]->GetGameObject()->ActiveSelf());
}

TEST_F(SellingTest, AKindNotCarriedIsSkippedWithoutAWaitAndNothingNeededSendsNothing) {
    Build({Stone, Stone}, {{Wood, 2}, {Stone, 1}});
    const float start = Now();
    stack->StartSellResources(*taker, true);
    WatchLaunches(0.3f, start);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_NEAR(launched[1], 0.0f, 0.001f);
    // The next level needs coal only: nothing on the back moves.
    w.t.Seconds(1.2f);
    stack->StartSellResources(*house.takers[1], true);
    w.t.Seconds(0.3f);
    EXPECT_EQ(stack->CarriedCount(Stone), 1);
    EXPECT_EQ(anchor->ChildCount(), 1);
}

TEST_F(SellingTest, LosingTheStackEndsTheSaleWhilePiecesAlreadySoldArriveAndPay) {
    Build({Wood, Wood, Wood, Wood, Wood}, {{Wood, 5}});
    stack->StartSellResources(*taker, true);
    w.t.Seconds(0.15f);
    w.signals->Bus()->Fire(ResetAllResources{});
    w.t.Seconds(1.2f);
    EXPECT_EQ(taker->Delivered(Wood), 2);
    EXPECT_EQ(taker->RemainingNeed(Wood), 3);
    EXPECT_EQ(stack->AcceptedCount(Wood), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pieces[i]->GetGameObject()->ActiveSelf()) << i;
        EXPECT_EQ(pieces[i]->GetTransform()->Parent(), anchor) << i;
    }
}

TEST_F(SellingTest, PiecesWhoseFlightIsKilledPayNothingAndFreeTheirRoom) {
    Build({Wood, Wood, Wood}, {{Wood, 3}}, 3);
    stack->StartSellResources(*taker, true);
    w.t.Seconds(0.15f);
    stack->StartSellResources(*taker, false);
    Tweens::KillAll();
    w.t.Seconds(1.2f);
    EXPECT_EQ(stack->SellingTo(*taker, Wood), 0);
    EXPECT_EQ(taker->Delivered(Wood), 0);
    // A new sale sends what is still carried, and the lost pieces' room is free again.
    stack->StartSellResources(*taker, true);
    EXPECT_EQ(stack->AcceptedCount(Wood), 1);
    w.t.Seconds(1.2f);
    EXPECT_EQ(taker->Delivered(Wood), 1);
}

TEST(SellingDebugFillTest, PiecesOfTheDebugFillAreSoldLikeAnyOther) {
    ScopedPrefs prefs;
    ResourceWorld w;
    StackHandler* stack = nullptr;
    House house;
    w.Load([&](Scene& scene) {
        stack = w.Character({0, 0, 0}, 3, 0.1f, 2.0f,
                            {w.PieceTemplate(Wood), w.PieceTemplate(Stone), w.PieceTemplate(Coal)});
        HouseBuilder builder(scene);
        HouseSetup setup;
        setup.canvas = false;
        setup.prices = {{{Wood, 2}, {Coal, 1}}};
        house = builder.Build(setup);
    });
    w.t.Frames(2);
    stack->AddAllResources();
    stack->StartSellResources(*house.takers[0], true);
    w.t.Seconds(1.5f);
    EXPECT_EQ(stack->CarriedCount(Wood), 1);
    EXPECT_EQ(stack->CarriedCount(Coal), 2);
    EXPECT_EQ(house.area->HouseUpgradeIndex(), 1);
}

TEST_F(SellingTest, WalkingIntoATakersZoneSellsAndWalkingOutStops) {
    Build({Wood, Wood, Wood, Wood, Wood}, {{Wood, 5}});
    stack->GetTransform()->SetPosition({8, 0, 2});
    w.t.Seconds(0.25f);
    stack->GetTransform()->SetPosition({0, 0, 0});
    w.t.Seconds(1.5f);
    const int sold = taker->Delivered(Wood);
    EXPECT_GE(sold, 2);
    EXPECT_LE(sold, 4);
    EXPECT_EQ(stack->CarriedCount(Wood), 5 - sold);
}

TEST_F(SellingTest, PiecesOfTheDebugFillAreSoldLikeAnyOther) {
    w.Load([&](Scene& scene) {
        Collectable* wood = w.Piece(Wood, {-10, 0.2f, 10});
        wood->GetGameObject()->SetActive(false);
        stack = w.Character({0, 0, 0}, 3, 0.1f, 2.0f, {wood});
        HouseBuilder builder(scene);
        builder.Creator();
        HouseSetup setup;
        setup.prices = {{{Wood, 2}}, {{Coal, 1}}};
        house = builder.Build(setup);
    });
    w.t.Frames(2);
    stack->AddAllResources();
    ASSERT_EQ(stack->CarriedCount(Wood), 3);
    taker = house.takers[0];
    stack->StartSellResources(*taker, true);
    w.t.Seconds(1.5f);
    EXPECT_EQ(taker->Delivered(Wood), 2);
    EXPECT_EQ(stack->CarriedCount(Wood), 1);
}

}  // namespace
}  // namespace isles
