#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/signals/ResetAllResources.h"
#include "game/resources/GameplayCanvasItem.h"
#include "game/resources/GameplayCanvasUpdate.h"
#include "game/resources/StackSummary.h"
#include "tests/game/resources/ResourceWorld.h"

namespace isles {
namespace {

using testing::ResourceWorld;
using testing::SetField;

// A screen canvas with counters for the given kinds, in order, and a character with limit 10.
class GameplayCanvasTest : public ::testing::Test {
protected:
    void Build(std::vector<ResourceType> kinds) {
        w.Load([&](Scene& scene) {
            stack = w.Character({0, 0, 0}, 10);
            GameObject* canvas = scene.CreateObject("Counters");
            canvas->AddComponent<GameplayCanvasUpdate>();
            for (ResourceType kind : kinds) {
                GameObject* item = scene.CreateObject(std::string(EnumToName(kind)), canvas->GetTransform());
                SetField(*item->AddComponent<GameplayCanvasItem>(), "_resourceType",
                         std::string(EnumToName(kind)));
                texts.push_back(scene.CreateObject("Count", item->GetTransform())->AddComponent<Text>());
            }
        });
    }
    bool Shown(std::size_t i) const { return texts[i]->GetGameObject()->ActiveInHierarchy(); }
    void Count(int count, ResourceType type) { w.signals->Bus()->Fire(UpdateResourceUI(count, type)); }

    ResourceWorld w;
    StackHandler* stack = nullptr;
    std::vector<Text*> texts;
};

TEST_F(GameplayCanvasTest, CountersStartHiddenAndShowCarriedOverLimitWhileAnythingOfTheirKindIsCarried) {
    using enum ResourceType;
    Build({Wood, Stone, Coal});
    w.t.Frames(4);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(i));
        EXPECT_EQ(texts[i]->GetText(), "0/10");
    }
    Count(1, Wood);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(texts[0]->GetText(), "1/10");
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    Count(4, Coal);
    EXPECT_EQ(texts[2]->GetText(), "4/10");
    EXPECT_TRUE(Shown(2));
    // An upgrade announces what the stack really carries (nothing here) with the new limit.
    stack->IncreaseResourceLimiter(5);
    EXPECT_EQ(texts[0]->GetText(), "0/15");
    EXPECT_EQ(texts[2]->GetText(), "0/15");
    Count(2, Coal);
    // A reset hides them all.
    w.signals->Bus()->Fire(ResetAllResources{});
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(i)) << i;
    }
}

// A counter with a panel and a full badge: a new count bounces it (to 1.25 times, back in
// 0.2 s), a repeated one does not, and the panel shows the full colour and the badge shows
// exactly while the kind is at its limit.
TEST_F(GameplayCanvasTest, ACounterBouncesOnANewCountAndShowsPlainlyWhileFull) {
    using enum ResourceType;
    Build({Wood});
    Transform* counter = texts[0]->GetGameObject()->GetTransform()->Parent();
    Image* panel = counter->GetGameObject()->AddComponent<Image>();
    const Color own{0.1f, 0.2f, 0.3f, 0.8f};
    panel->SetColor(own);
    GameObject* badge = w.t.scene().CreateObject("Full", counter);
    badge->SetActive(false);
    SetField(*counter->GetGameObject()->GetComponent<GameplayCanvasItem>(), "_fullBadge", "badge", {badge});
    w.t.Frames(4);
    auto scale = [&] { return counter->LocalScale().x; };
    struct Step {
        int count;
        bool bounces;
        bool full;
    };
    for (const Step step :
         {Step{3, true, false}, {3, false, false}, {10, true, true}, {10, false, true}, {9, true, false}}) {
        SCOPED_TRACE(step.count);
        Count(step.count, Wood);
        w.t.Seconds(0.1f);
        EXPECT_EQ(scale() > 1.2f, step.bounces) << scale();
        w.t.Seconds(0.15f);
        EXPECT_NEAR(scale(), 1.0f, 1e-4f) << "back at its own scale";
        EXPECT_EQ(panel->GetColor() != own, step.full);
        EXPECT_EQ(badge->ActiveInHierarchy(), step.full);
    }
    // A counter hidden with nothing carried hides its badge with it.
    Count(0, Wood);
    EXPECT_FALSE(badge->ActiveInHierarchy());
}

TEST_F(GameplayCanvasTest, OfTwoCountersOfOneKindOnlyTheFirstFollowsTheSignal) {
    using enum ResourceType;
    Build({Stone, Stone});
    w.t.Frames(4);
    Count(3, Stone);
    EXPECT_EQ(texts[0]->GetText(), "3/10");
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(texts[1]->GetText(), "0/10");
    EXPECT_FALSE(Shown(1));
}

TEST_F(GameplayCanvasTest, TheRunSummaryCountsLandedPiecesPerKindAndTheLimit) {
    using enum ResourceType;
    Collectable *wood = nullptr, *coal = nullptr, *flying = nullptr;
    // The empty scene before the level has no stack.
    EXPECT_TRUE(StackSummary(w.t.scene()).is_null());
    w.Load([&](Scene&) {
        stack = w.Character({0, 0, 0}, 4);
        wood = w.Piece(Wood, {5, 0.2f, 0});
        coal = w.Piece(Coal, {6, 0.2f, 0});
        flying = w.Piece(Coal, {7, 0.2f, 0});
    });
    w.t.Frames(1);
    stack->StackObject(*wood, nullptr);
    stack->StackObject(*coal, nullptr);
    w.t.Seconds(1.0f);
    stack->StackObject(*flying, nullptr);
    w.t.Frames(2);
    EXPECT_EQ(StackSummary(w.t.scene()),
              nlohmann::json::parse(R"({"carried": {"Wood": 1, "Stone": 0, "Coal": 1}, "limit": 4})"));
}

}  // namespace
}  // namespace isles
