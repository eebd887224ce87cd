/*
 * Drives a character's resource stack through taking pieces, flying them in, landing them, and
 * losing them to a reset or a pool. In the common path Build loads a scene, Offer hands a piece
 * over and time runs until it lands: an accepted piece takes room from the start, but is carried
 * only after landing. What the stack announces is read from w.signals. Build has to run before
 * Offer, since it fills stack, anchor and pieces.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "framework/signals/ResetAllResources.h"
#include "game/player/DeathZone.h"
#include "tests/game/resources/ResourceWorld.h"

namespace isles {
namespace {

using testing::ResourceWorld;

class StackHandlerTest : public ::testing::Test {
protected:
    // A character at the origin with the given limit and pieces lying far from it.
    void Build(int limit, std::vector<ResourceType> kinds, float wait = 0.1f, float speed = 2.0f) {
        // Pieces start at x 10, 12, 14 and so on with z 10, about 14 units or more from the
        // character, so none joins by nearness and a test decides when a flight begins.
        w.Load([&](Scene&) {
            stack = w.Character({0, 0, 0}, limit, wait, speed);
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                pieces.push_back(w.Piece(kinds[i], {10.0f + 2.0f * static_cast<float>(i), 0.2f, 10.0f}));
            }
        });
        w.t.Frames(1);
        anchor = stack->GetTransform()->Find("StackAnchor");
    }
    // Offers a piece directly; true when the stack took it.
    bool Offer(Collectable* piece) {
        // The answer comes through the callback, which has to run inside StackObject: the flag is
        // a local and is read right after the call.
        bool taken = false;
        stack->StackObject(*piece, [&taken] { taken = true; });
        return taken;
    }
    // Enough time for every flight to land and its pop to settle (wait 0.1 s, flight 0.5 s, pop 0.2 s).
    void Land() { w.t.Seconds(1.0f); }

    ResourceWorld w;
    StackHandler* stack = nullptr;
    Transform* anchor = nullptr;
    // In the order of the kinds given to Build, which appends and never clears, so a second Build
    // needs an empty list first.
    std::vector<Collectable*> pieces;
};

TEST_F(StackHandlerTest, TheLimitHoldsPerKindAndCountsPiecesStillInFlight) {
    using enum ResourceType;
    Build(2, {Wood, Wood, Wood, Stone});
    EXPECT_TRUE(Offer(pieces[0]));
    // Asked twice, a piece is refused the second time.
    EXPECT_FALSE(Offer(pieces[0]));
    EXPECT_TRUE(Offer(pieces[1]));
    // Both wood pieces are still flying, yet they fill the wood limit.
    EXPECT_EQ(stack->CarriedCount(Wood), 0);
    EXPECT_FALSE(Offer(pieces[2]));
    EXPECT_TRUE(Offer(pieces[3]));
    Land();
    EXPECT_EQ(stack->CarriedCount(Wood), 2);
    EXPECT_EQ(stack->CarriedCount(Stone), 1);
    EXPECT_EQ(stack->ReturnOverallAmountOfResources(), 3);
    // Landing frees no room: the two wood pieces went from flying to carried and still fill the
    // limit.
    EXPECT_FALSE(Offer(pieces[2]));
}

TEST_F(StackHandlerTest, AFlightFollowsTheMovingCharacterAndLandsOnTheAnchor) {
    Build(5, {ResourceType::Coal});
    const int pulses = Haptics::PulseCount();
    ASSERT_TRUE(Offer(pieces[0]));
    Rigidbody* body = pieces[0]->GetComponent<Rigidbody>();
    w.t.Seconds(0.15f);
    // Past the wait the piece is carried, not simulated.
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    stack->GetTransform()->SetPosition({-3, 0, 2});
    // 0.15 s and 0.2 s make 0.35 s since the offer; less the 0.1 s wait, that is 0.25 s of the 0.5
    // s flight.
    w.t.Seconds(0.2f);
    // Half way (t = 0.5 of a 0.5 s flight) between where it started and where the anchor is now.
    const Vec3 start{10, 0.2f, 10};
    // The character moved by (-3, 0, 2), so a flight still aimed at the old anchor would be about
    // 1.8 units off here, well past the 0.6 allowed.
    const Vec3 halfway = start + (anchor->Position() - start) * 0.5f;
    EXPECT_LT(Vec3::Distance(pieces[0]->GetTransform()->Position(), halfway), 0.6f);
    EXPECT_EQ(stack->CarriedCount(ResourceType::Coal), 0);
    w.t.Seconds(0.5f);
    EXPECT_EQ(stack->CarriedCount(ResourceType::Coal), 1);
    EXPECT_EQ(pieces[0]->GetTransform()->Parent(), anchor);
    EXPECT_EQ(pieces[0]->GetTransform()->LocalPosition().y, 0.0f);
    EXPECT_EQ(Haptics::PulseCount(), pulses + 1);
    ASSERT_FALSE(w.signals->counts.empty());
    EXPECT_EQ(w.signals->counts.back().count, 1);
    EXPECT_EQ(w.signals->counts.back()._resourceType, ResourceType::Coal);
}

TEST_F(StackHandlerTest, FivePiecesOfOneKindStandInTwoColumns) {
    using enum ResourceType;
    Build(5, {Stone, Stone, Stone, Stone, Stone});
    for (Collectable* piece : pieces) {
        ASSERT_TRUE(Offer(piece));
    }
    Land();
    const Vec3 e = pieces[0]->GetRenderer()->WorldBounds().extents;
    const float x = e.x / 1.65f;
    // Even indexes stand at +x and odd ones at -x, and row i / 2 lies 1.5 * e.y above the one
    // below. Piece 4 is in row 2: 2 * 1.5 = 3 times e.y.
    const Vec3 expected[] = {{x, 0, 0}, {-x, 0, 0}, {x, 1.5f * e.y, 0}, {-x, 1.5f * e.y, 0}, {x, 3 * e.y, 0}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LT(Vec3::Distance(pieces[i]->GetTransform()->LocalPosition(), expected[i]), 1e-5f) << i;
    }
}

TEST_F(StackHandlerTest, AResetEmptiesTheStackAndEndsFlightsUnderWay) {
    using enum ResourceType;
    Build(5, {Wood, Wood, Stone});
    ASSERT_TRUE(Offer(pieces[0]));
    Land();
    ASSERT_TRUE(Offer(pieces[1]));
    ASSERT_TRUE(Offer(pieces[2]));
    // 0.3 s is past the 0.1 s wait and 0.2 s into the flight, so the reset meets one landed piece
    // and two in the air.
    w.t.Seconds(0.3f);
    w.signals->counts.clear();
    w.signals->Bus()->Fire(ResetAllResources{});
    ASSERT_EQ(w.signals->counts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w.signals->counts[i].count, 0);
        EXPECT_EQ(w.signals->counts[i]._resourceType, kResourceTypes[i]);
    }
    Land();
    // The pieces that were flying never land and count for nothing.
    for (ResourceType type : kResourceTypes) {
        EXPECT_EQ(stack->CarriedCount(type), 0);
        EXPECT_EQ(stack->AcceptedCount(type), 0);
    }
    for (Collectable* piece : pieces) {
        EXPECT_FALSE(piece->GetGameObject()->ActiveSelf());
    }
    EXPECT_NE(pieces[1]->GetTransform()->Parent(), anchor);
    EXPECT_NE(pieces[2]->GetTransform()->Parent(), anchor);
    EXPECT_EQ(w.signals->counts.size(), 3u);
    // Room is free again.
    pieces[1]->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Offer(pieces[1]));
}

TEST_F(StackHandlerTest, ANearbyPieceAsksEveryHalfSecondUntilThereIsRoomAndStopsWhenOutOfReach) {
    using enum ResourceType;
    // A limit of 0 turns down whatever comes near, which keeps the piece asking.
    Build(0, {Wood, Wood});
    pieces[0]->GetTransform()->SetPosition({1, 0.2f, 0});
    w.t.Frames(3);
    EXPECT_TRUE(pieces[0]->IsJoining());
    w.t.Seconds(1.0f);
    EXPECT_EQ(stack->AcceptedCount(Wood), 0);
    // An upgrade makes room; the next asking is taken and announces the new limit at once.
    w.signals->counts.clear();
    stack->IncreaseResourceLimiter(1);
    EXPECT_EQ(w.signals->counts.size(), 3u);
    // One full asking interval, so the waiting piece gets to ask under the new limit of 1; being
    // accepted ends its joining even before it lands.
    w.t.Seconds(0.5f);
    EXPECT_EQ(stack->AcceptedCount(Wood), 1);
    EXPECT_FALSE(pieces[0]->IsJoining());
    // Another piece comes near a full stack, then rolls away before there is room.
    pieces[1]->GetTransform()->SetPosition({-1, 0.2f, 0});
    w.t.Frames(3);
    EXPECT_TRUE(pieces[1]->IsJoining());
    pieces[1]->GetTransform()->SetPosition({-8, 0.2f, 0});
    w.t.Frames(3);
    EXPECT_FALSE(pieces[1]->IsJoining());
    stack->IncreaseResourceLimiter(1);
    w.t.Seconds(1.0f);
    // The limit is now 2 and there is room, but the count stays at 1 because the piece out of
    // reach no longer asks.
    EXPECT_EQ(stack->AcceptedCount(Wood), 1);
}

TEST_F(StackHandlerTest, TheKKeyLandsLimitCopiesOfEachKindThatStayOnTheAnchor) {
    w.Load([&](Scene&) {
        std::vector<Object*> templates = {w.PieceTemplate(ResourceType::Coal),
                                          w.PieceTemplate(ResourceType::Wood),
                                          w.PieceTemplate(ResourceType::Stone)};
        stack = w.Character({0, 0, 0}, 3, 0.1f, 2.0f, templates);
    });
    w.t.Frames(1);
    auto script =
        InputScript::Parse(nlohmann::json::parse(R"({"events": [{"t": 0.1, "key": "K"}]})"), "test");
    ASSERT_TRUE(script) << script.Message();
    Input::Of(w.t.world).Play(std::move(script).Value());
    w.t.Seconds(0.5f);
    for (ResourceType type : kResourceTypes) {
        EXPECT_EQ(stack->CarriedCount(type), 3);
        // They take no room under the limit.
        EXPECT_EQ(stack->AcceptedCount(type), 0);
    }
    Transform* anchorNow = stack->GetTransform()->Find("StackAnchor");
    // Three kinds times the limit of 3.
    ASSERT_EQ(anchorNow->ChildCount(), 9);
    w.t.Seconds(1.0f);
    for (Transform* child : anchorNow->Children()) {
        EXPECT_EQ(child->LocalPosition(), Vec3{});
    }
}

TEST_F(StackHandlerTest, ALandingPiecePopsAndEndsAtItsOwnScaleHoweverItLeavesTheBack) {
    enum class Leaves { Stays, Reset, Pool };
    for (Leaves leaves : {Leaves::Stays, Leaves::Reset, Leaves::Pool}) {
        pieces.clear();
        Build(5, {ResourceType::Wood});
        Collectable* piece = pieces[0];
        Transform* transform = piece->GetTransform();
        // A scale other than 1 tells a piece that gets its own scale back from one that is simply
        // set to 1.
        transform->SetLocalScale({0.7f, 0.7f, 0.7f});
        const Vec3 own = transform->LocalScale();
        ASSERT_TRUE(Offer(piece));
        // Stepping frame by frame catches the pop as it starts; the bound of 120 frames lets a
        // piece that never lands fail the check below instead of looping forever.
        for (int frame = 0; frame < 120 && stack->CarriedCount(ResourceType::Wood) == 0; ++frame) {
            w.t.Frames(1);
        }
        ASSERT_EQ(stack->CarriedCount(ResourceType::Wood), 1);
        w.t.Seconds(0.05f);
        EXPECT_GT(transform->LocalScale().x, own.x * 1.05f) << static_cast<int>(leaves);
        if (leaves == Leaves::Reset) {
            w.signals->Bus()->Fire(ResetAllResources{});
        } else if (leaves == Leaves::Pool) {
            piece->GetPoolObject()->ReturnToPool();
            // Taking the same piece out again at once puts it back in use while its pop would
            // still be running, so a leftover pop would show.
            ASSERT_EQ(Pool<PoolObjectWood>::GetFromPool(nullptr), piece->GetPoolObject());
        }
        if (leaves != Leaves::Stays) {
            EXPECT_EQ(transform->LocalScale(), own) << static_cast<int>(leaves);
        }
        w.t.Seconds(0.5f);
        EXPECT_EQ(transform->LocalScale(), own) << static_cast<int>(leaves);
    }
}

TEST_F(StackHandlerTest, PlacedPiecesFillThePoolsAndDestroyingTheStackEmptiesThem) {
    w.Load([&](Scene&) {
        stack = w.Character({0, 0, 0}, 5);
        w.Piece(ResourceType::Wood, {5, 0, 5}, true);
        w.Piece(ResourceType::Wood, {6, 0, 5}, true);
        w.Piece(ResourceType::Coal, {7, 0, 5}, true);
    });
    w.t.Frames(1);
    EXPECT_EQ(Pool<PoolObjectWood>::Count(), 2u);
    EXPECT_EQ(Pool<PoolObjectStone>::Count(), 0u);
    EXPECT_EQ(Pool<PoolObjectCoal>::Count(), 1u);
    EXPECT_EQ(w.ActivePieces(ResourceType::Wood), 0);
    // Handed out, a piece is active and physical again.
    PoolObjectWood* out = Pool<PoolObjectWood>::GetFromPool(nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(out->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(out->GetComponent<BoxCollider>()->Enabled());
    // One wood and one coal are still pooled here. The pools are static, so without this clearing
    // they would hold on to pieces after their stack is gone.
    Destroy(stack->GetGameObject());
    w.t.Frames(1);
    EXPECT_EQ(Pool<PoolObjectWood>::Count(), 0u);
    EXPECT_EQ(Pool<PoolObjectCoal>::Count(), 0u);
}

TEST_F(StackHandlerTest, PiecesThatFallIntoADeathZoneGoBackToTheirPools) {
    std::vector<Collectable*> falling;
    Collectable* beside = nullptr;
    w.Load([&](Scene& scene) {
        stack = w.Character({0, 0, 0}, 5);
        // Off the ground's edge, over a death zone 20 units down.
        GameObject* zone = scene.CreateObject("DeathZone");
        zone->GetTransform()->SetPosition({100, -20, 0});
        // The box is 2 high and centred at y -20, so its top is at -19; in x it reaches from 90 to
        // 110, under the pieces at 100, 102 and 104.
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({20, 2, 20});
        box->SetIsTrigger(true);
        zone->AddComponent<DeathZone>();
        for (ResourceType type : {ResourceType::Wood, ResourceType::Stone, ResourceType::Coal}) {
            falling.push_back(w.Piece(type, {100.0f + 2.0f * static_cast<float>(falling.size()), 0, 0}));
        }
        // One lying on the ground stays where it is.
        beside = w.Piece(ResourceType::Wood, {10, 0.2f, 10});
    });
    // A free fall of 19 units takes about 2 s at ordinary gravity, which leaves a second to spare.
    w.t.Seconds(3.0f);
    for (Collectable* piece : falling) {
        EXPECT_FALSE(piece->GetGameObject()->ActiveSelf()) << EnumToName(piece->type);
    }
    // One per pool shows that pieces went back by kind; the wood on the ground would make this 2
    // if it were pooled as well.
    EXPECT_EQ(Pool<PoolObjectWood>::Count(), 1u);
    EXPECT_EQ(Pool<PoolObjectStone>::Count(), 1u);
    EXPECT_EQ(Pool<PoolObjectCoal>::Count(), 1u);
    EXPECT_TRUE(beside->GetGameObject()->ActiveSelf());
    // Handed out again, a pooled piece is whole and physical.
    PoolObjectStone* again = Pool<PoolObjectStone>::GetFromPool(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(again->GetComponent<Rigidbody>()->IsKinematic());
}

}  // namespace
}  // namespace isles
