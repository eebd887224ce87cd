#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "engine/prefs/ScopedPrefs.h"
#include "engine/ui/Text.h"
#include "framework/flow/MoneySystem.h"
#include "framework/flow/MoneyText.h"
#include "framework/flow/MoneyView.h"
#include "tests/framework/flow/FlowLevels.h"

namespace isles {
namespace {

using testing::SetFields;
using testing::SignalProbe;
using testing::TestWorld;

TEST(MoneySystemTest, ChangesAndRefusals) {
    enum class Op { Add, Decrement, Set };
    struct Step {
        Op op;
        int amount;
        // What Add and Decrement answer (Set answers nothing).
        bool accepted = true;
    };
    struct Case {
        const char* name;
        std::optional<int> stored;
        std::vector<Step> steps;
        int amount;
        // The stored value afterwards; none when nothing may have been written.
        std::optional<int> storedAfter;
    };
    const Case cases[] = {
        {"two wins from nothing", {}, {{Op::Add, 1000}, {Op::Add, 1000}}, 2000, 2000},
        {"nothing or less is not added and nothing is written",
         {},
         {{Op::Add, 0, false}, {Op::Add, -5, false}},
         0,
         {}},
        {"more than there is cannot be taken", 3, {{Op::Decrement, 5, false}}, 3, 3},
        {"exactly what there is can be taken", 3, {{Op::Decrement, 3}}, 0, 0},
        {"a negative amount cannot be taken away", 3, {{Op::Decrement, -5, false}}, 3, 3},
        {"a negative amount is stored as nothing", 50, {{Op::Set, -10}}, 0, 0},
        {"the sum stops at the largest amount", INT_MAX - 10, {{Op::Add, 1000}}, INT_MAX, INT_MAX},
        {"a stored negative amount is loaded as it is", -7, {}, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPrefs prefs;
        TestWorld t;
        if (c.stored) {
            prefs.Store().SetInt("PlayerMoney", *c.stored);
        }
        auto* money = t.Create("System")->AddComponent<MoneySystem>();
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Op::Add:
                    EXPECT_EQ(money->Add(step.amount), step.accepted) << "Add " << step.amount;
                    break;
                case Op::Decrement:
                    EXPECT_EQ(money->Decrement(step.amount), step.accepted) << "Decrement " << step.amount;
                    break;
                case Op::Set:
                    money->SetPlayerMoney(step.amount);
                    break;
            }
        }
        EXPECT_EQ(money->PlayerMoney(), c.amount);
        EXPECT_EQ(prefs.Store().HasKey("PlayerMoney"), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_EQ(prefs.Store().GetInt("PlayerMoney"), *c.storedAfter);
        }
    }
}

TEST(MoneySystemTest, NothingStoredIsNothingToSpend) {
    ScopedPrefs prefs;
    TestWorld t;
    auto* money = t.Create("System")->AddComponent<MoneySystem>();
    EXPECT_EQ(money->PlayerMoney(), 0);
    EXPECT_TRUE(money->IsPurchasable(0));
    EXPECT_FALSE(money->IsPurchasable(1));
}

TEST(MoneyScreenTest, TheTextShowsTheAmountOfTheSceneStartAndThePanelShowsOnlyDuringPlay) {
    ScopedPrefs prefs;
    prefs.Store().SetInt("PlayerMoney", 1500);
    TestWorld t;
    testing::LoadLevel(t, [](Scene& scene, GameObject& system) {
        testing::AddFlowServices(system);
        scene.CreateObject("Probe")->AddComponent<SignalProbe>();
        GameObject* holder = scene.CreateObject("Money");
        GameObject* panel = scene.CreateObject("Panel", holder->GetTransform());
        GameObject* label = scene.CreateObject("Amount", panel->GetTransform());
        label->AddComponent<Text>();
        label->AddComponent<MoneyText>();
        EXPECT_EQ(SetFields(*holder->AddComponent<MoneyView>(), {{"_root", "Money/Panel"}}), "");
    });
    t.Frames(1);
    Text* amount = t.scene().FindObject("Money/Panel/Amount")->GetComponent<Text>();
    GameObject* panel = t.scene().FindObject("Money/Panel");
    auto* probe = t.scene().FindObjectOfType<SignalProbe>();
    EXPECT_EQ(amount->GetText(), "1500");
    EXPECT_FALSE(panel->ActiveSelf());

    probe->Fire(OnStartLevel{});
    EXPECT_TRUE(panel->ActiveSelf());
    t.scene().FindObjectOfType<MoneySystem>()->Add(1000);
    probe->Fire(FinishSignal(true, 1000, false));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(amount->GetText(), "1500");
}

TEST(MoneyScreenTest, GainsCountUpToTheNewAmountAndSpendingShowsAtOnce) {
    ScopedPrefs prefs;
    prefs.Store().SetInt("PlayerMoney", 1500);
    TestWorld t;
    testing::LoadLevel(t, [](Scene& scene, GameObject& system) {
        testing::AddFlowServices(system);
        GameObject* label = scene.CreateObject("Amount");
        label->AddComponent<Text>();
        EXPECT_EQ(SetFields(*label->AddComponent<MoneyText>(), {{"_countSeconds", 0.5}}), "");
    });
    t.Frames(1);
    Text* amount = t.scene().FindObject("Amount")->GetComponent<Text>();
    auto* money = t.scene().FindObjectOfType<MoneySystem>();
    auto shown = [amount] { return std::stoi(amount->GetText()); };

    money->Add(1000);
    t.Seconds(0.2f);
    const int midway = shown();
    EXPECT_GT(midway, 1500);
    EXPECT_LT(midway, 2500);
    // A second gain during the count carries on from what is shown, never back down.
    money->Add(500);
    t.Frames(1);
    EXPECT_GE(shown(), midway);
    t.Seconds(0.6f);
    EXPECT_EQ(amount->GetText(), "3000");

    ASSERT_TRUE(money->Decrement(700));
    t.Frames(1);
    EXPECT_EQ(amount->GetText(), "2300");
}

}  // namespace
}  // namespace isles
