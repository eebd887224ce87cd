#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/ui/EventSystem.h"
#include "framework/signals/SignalBus.h"
#include "game/GameClasses.h"
#include "game/player/PlayerController.h"
#include "game/resources/StackHandler.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

constexpr Vec2 kScreen{720, 1280};
constexpr Vec2 kCentre{360, 640};

// One fired signal and the game time it was fired at.
struct TimedSignal {
    std::string type;
    nlohmann::json fields;
    double time = 0.0;
};

// The first level of the shipped content, started with a tap, with the signals of its bus recorded.
class IslandEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        Input::Of(t.world).SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        t.world.AddSystem(std::make_unique<EventSystem>(t.world, kScreen));
        ASSERT_TRUE(UseContent(t.world, std::string(ISLES_TEST_DATA_DIR) + "/../../content"));
        SignalBus::SetObserver([this](std::string_view type, const nlohmann::json& fields) {
            fired.push_back({std::string(type), fields, t.world.GetTime().time});
        });
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
        t.Frames(1);
        player = t.scene().FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        stack = t.scene().FindObjectOfType<StackHandler>();
        ASSERT_NE(stack, nullptr);
        body = player->GetComponent<Rigidbody>();
        start = player->GetTransform()->Position();
    }
    void TearDown() override { SignalBus::SetObserver({}); }

    Input& input() { return Input::Of(t.world); }
    double Now() const { return t.world.GetTime().time; }
    Vec3 Position() const { return player->GetTransform()->Position(); }
    int Carried() const {
        return stack->CarriedCount(ResourceType::Wood) + stack->CarriedCount(ResourceType::Stone) +
               stack->CarriedCount(ResourceType::Coal);
    }
    // The time the first signal of a type was fired at or after since, if it was.
    std::optional<double> FiredAt(const std::string& type, double since = 0.0,
                                  std::optional<bool> value = std::nullopt) const {
        for (const TimedSignal& signal : fired) {
            if (signal.type == type && signal.time >= since &&
                (!value || signal.fields.value("value", !*value) == *value)) {
                return signal.time;
            }
        }
        return std::nullopt;
    }
    // Runs frames until the condition holds or the seconds are up; whether it held.
    template <typename F>
    bool RunUntil(F condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (condition()) {
                return true;
            }
            t.Frames(1);
        }
        return condition();
    }
    void StartLevel() {
        input().Feed(InputEvent::Down(kCentre));
        input().Feed(InputEvent::Up(kCentre));
        t.Frames(1);
    }
    // The debug key fills the stack, so that a loss of it shows.
    void FillStack() {
        input().Feed(InputEvent::KeyDown("K"));
        t.Frames(1);
        input().Feed(InputEvent::KeyUp("K"));
        t.Frames(1);
        ASSERT_GT(Carried(), 0);
    }
    // Holds the finger down and drags it from the centre by offset pixels.
    void Drag(Vec2 offset) {
        if (!input().PointerHeld()) {
            input().Feed(InputEvent::Down(kCentre));
            t.Frames(1);
        }
        input().Feed(InputEvent::Move(kCentre + offset));
    }
    // Plays a scripted timeline until the given run time.
    void Play(const nlohmann::json& script, double until) {
        Result<InputScript> timeline = InputScript::Parse(script, "script");
        ASSERT_TRUE(timeline) << timeline.Message();
        std::size_t next = 0;
        while (Now() < until) {
            while (next < timeline->Events.size() && timeline->Events[next].time <= Now()) {
                input().Feed(timeline->Events[next++].event);
            }
            t.Frames(1);
        }
    }
    // The character is back at the start, at rest, facing its start direction, steerable again.
    void ExpectBackWithControl() {
        EXPECT_NE(player->State(), PlayerState::Fly);
        EXPECT_TRUE(player->CanControl());
        EXPECT_NEAR((Position() - start).Length(), 0.0f, 0.05f) << Position();
        EXPECT_NEAR(body->Velocity().Length(), 0.0f, 0.2f) << body->Velocity();
        EXPECT_NEAR(player->GetTransform()->EulerAngles().y, 0.0f, 0.01f);
    }
    // A drag to the right now walks the character.
    void ExpectAWalkMovesIt() {
        Vec3 before = Position();
        Drag({100, 0});
        t.Seconds(0.5f);
        input().Feed(InputEvent::Up());
        t.Frames(1);
        EXPECT_GT(Position().x - before.x, 1.5f);
    }

    ScopedPrefs prefs;
    testing::TestWorld t;
    std::vector<TimedSignal> fired;
    PlayerController* player = nullptr;
    StackHandler* stack = nullptr;
    Rigidbody* body = nullptr;
    Vec3 start;
};

// A walk off one side of the island: drags of the finger, each for some seconds, from the start.
struct EdgeCase {
    const char* side;
    std::vector<std::pair<Vec2, float>> drags;
};

void PrintTo(const EdgeCase& edge, std::ostream* out) {
    *out << edge.side;
}

class WalkOffTest : public IslandEdgeTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(WalkOffTest, TheCharacterLeapsFallsLosesItsStackAndIsBackAtTheStartWithControl) {
    StartLevel();
    FillStack();
    double walked = Now();
    for (const auto& [offset, seconds] : GetParam().drags) {
        Drag(offset);
        RunUntil([this] { return player->IsLeaping(); }, seconds);
    }
    ASSERT_TRUE(RunUntil([this] { return player->IsLeaping(); }, 3.0f)) << "no leap at the edge";
    input().Feed(InputEvent::Up());
    double leapt = Now();
    EXPECT_EQ(player->State(), PlayerState::Fly);
    EXPECT_FALSE(FiredAt("TriggerCamera", walked)) << "a false landing or return before the leap";

    // Gravity takes it down to the death zone within a few seconds.
    ASSERT_TRUE(RunUntil([this, walked] { return FiredAt("ResetAllResources", walked).has_value(); }, 5.0f));
    EXPECT_LT(*FiredAt("ResetAllResources", walked) - leapt, 4.0);
    EXPECT_EQ(Carried(), 0);
    EXPECT_FALSE(player->CanControl());

    // The return to the start hands control back 1.3 s after the death zone.
    double caught = *FiredAt("ResetAllResources", walked);
    ASSERT_TRUE(RunUntil([this, caught] { return FiredAt("OnTeleport", caught, true).has_value(); }, 2.0f));
    EXPECT_NEAR(*FiredAt("OnTeleport", caught, true) - caught, 1.3, 0.02);
    t.Frames(1);
    ExpectBackWithControl();
    ExpectAWalkMovesIt();
}

// The stones stand in the way to the left of the start: that walk first goes up a little.
INSTANTIATE_TEST_SUITE_P(Sides, WalkOffTest,
                         ::testing::Values(EdgeCase{"right", {{{100, 0}, 4.0f}}},
                                           EdgeCase{"up", {{{0, 100}, 4.0f}}},
                                           EdgeCase{"down", {{{0, -100}, 4.0f}}},
                                           EdgeCase{"left", {{{0, 100}, 0.6f}, {{-100, 0}, 4.0f}}}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.side);
                         });

TEST_F(IslandEdgeTest, TheDragsThatOnceLeftTheCharacterInTheAirForGoodEndBackAtTheStart) {
    nlohmann::json script = nlohmann::json::parse(R"({"events": [
        {"t": 0.3, "tap": [360, 640]},
        {"t": 0.6, "pointer": "down", "x": 360, "y": 640}, {"t": 0.7, "pointer": "move", "x": 260, "y": 640},
        {"t": 8.0, "pointer": "up"},
        {"t": 9.0, "pointer": "down", "x": 360, "y": 640}, {"t": 9.1, "pointer": "move", "x": 360, "y": 540},
        {"t": 12.0, "pointer": "up"}]})");
    Play(script, 13.0);
    // Off the edge it goes, no landing faked on the way down, and the death zone empties the stack.
    ASSERT_TRUE(RunUntil([this] { return FiredAt("ResetAllResources", 9.0).has_value(); }, 6.0f));
    EXPECT_TRUE(FiredAt("OnSwitchControl", 9.0, false)) << "no leap";
    EXPECT_EQ(FiredAt("TriggerCamera", 9.0), FiredAt("ResetAllResources", 9.0));
    EXPECT_EQ(Carried(), 0);
    ASSERT_TRUE(RunUntil([this] { return FiredAt("OnTeleport", 9.0, true).has_value(); }, 2.0f));
    t.Frames(1);
    ExpectBackWithControl();
    ExpectAWalkMovesIt();
}

TEST_F(IslandEdgeTest, ThePortalSendsTheCharacterBackAndHandsControlBackAfterOnePointThreeSeconds) {
    StartLevel();
    FillStack();
    int carried = Carried();
    auto* glow = t.scene().FindObject("Portal/Glow")->GetComponent<ParticleSystem>();
    auto* sparkles = t.scene().FindObject("Portal/Sparkles")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(glow->IsPlaying());
    // Just before the portal, walking into it.
    player->GetTransform()->SetPosition(t.scene().FindObject("Portal")->GetTransform()->Position() -
                                        Vec3(2.0f, 0.0f, 0.0f));
    t.Frames(1);
    Drag({100, 0});
    ASSERT_TRUE(RunUntil([this] { return FiredAt("OnPlayerDissapeared").has_value(); }, 2.0f));
    input().Feed(InputEvent::Up());
    double entered = *FiredAt("OnPlayerDissapeared");
    EXPECT_NEAR((Position() - start).Length(), 0.0f, 0.05f);
    EXPECT_FALSE(player->CanControl());
    EXPECT_FALSE(glow->IsPlaying());
    EXPECT_TRUE(sparkles->IsPlaying());

    ASSERT_TRUE(RunUntil([this, entered] { return FiredAt("OnTeleport", entered, true).has_value(); }, 2.0f));
    EXPECT_NEAR(*FiredAt("OnTeleport", entered, false) - entered, 0.3, 0.02);
    EXPECT_NEAR(*FiredAt("OnTeleport", entered, true) - entered, 1.3, 0.02);
    EXPECT_TRUE(glow->IsPlaying());
    t.Frames(1);
    ExpectBackWithControl();
    // A portal keeps what the character carries and its health.
    EXPECT_EQ(Carried(), carried);
    EXPECT_EQ(player->Health(), player->OverallHealth());
    EXPECT_FALSE(FiredAt("ResetAllResources"));
}

}  // namespace
}  // namespace isles
