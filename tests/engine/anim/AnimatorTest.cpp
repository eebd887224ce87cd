#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

std::shared_ptr<const AnimatorController> MakeController(const char* text) {
    auto result = ParseAnimatorController(nlohmann::json::parse(text), "anim/Test.json");
    EXPECT_TRUE(result.Ok()) << result.Message();
    return result ? result.Value() : nullptr;
}

// Receives animation events and notes the frame of each call.
class AnimEventProbe : public Component {
public:
    static void Describe(ClassInfo<AnimEventProbe>& c) {
        c.Base<Component>();
        c.Method("Hit", &AnimEventProbe::Hit);
        c.Method("Jump", &AnimEventProbe::Jump);
    }
    void Hit() { hits.push_back(GetWorld().GetTime().frameCount); }
    void Jump() { GetComponent<Animator>()->Play("Rest"); }
    std::vector<long long> hits;
};

// A component without event methods, which events must pass over.
class AnimEventBystander : public Component {
public:
    static void Describe(ClassInfo<AnimEventBystander>& c) { c.Base<Component>(); }
};

class AnimatorTest : public ::testing::Test {
protected:
    Animator* Make(const char* controller) {
        GameObject* object = t.Create("Hero");
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(MakeController(controller));
        return animator;
    }
    static std::string State(const Animator& animator) { return animator.CurrentStateInfo().state->name; }

    TestWorld t;
};

constexpr const char* kSwing = R"({
    "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Other", "type": "trigger"}],
    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Swing", "length": 1}],
    "transitions": [{"from": "Idle", "to": "Swing", "conditions": [{"parameter": "Attack"}]}]
})";

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
    Animator* animator = Make(kSwing);
    animator->SetTrigger("Other");
    t.Frames(10);
    EXPECT_TRUE(animator->GetBool("Other")) << "no transition tests it, so nothing consumes it";

    animator->SetTrigger(Animator::StringToHash("Attack"));
    EXPECT_TRUE(animator->GetBool("Attack"));
    t.Frames(1);
    EXPECT_EQ(State(*animator), "Swing");
    EXPECT_FALSE(animator->GetBool("Attack"));

    // In Swing nothing tests Attack: it waits, and ResetTrigger clears it.
    animator->SetTrigger("Attack");
    t.Frames(5);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Attack")));
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetBool("Attack"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(AnimatorTest, ClearedTriggerIsNotTaken) {
    Animator* animator = Make(kSwing);
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    t.Frames(3);
    EXPECT_EQ(State(*animator), "Idle");
}

TEST_F(AnimatorTest, ExitTimeOfAClipThatHoldsItsLastPose) {
    Animator* animator = Make(R"({
        "parameters": [{"name": "Go", "type": "bool"}],
        "states": [{"name": "A", "length": 2}, {"name": "B", "length": 1}, {"name": "C", "length": 1}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 0.75},
                        {"from": "B", "to": "C", "exitTime": 0.5, "conditions": [{"parameter": "Go"}]}]
    })");
    animator->Step(1.4f);
    EXPECT_EQ(State(*animator), "A");
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo().normalizedTime, 0.7f);
    animator->Step(0.2f);
    EXPECT_EQ(State(*animator), "B");
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo().normalizedTime, 0.0f);

    // Past its exit time with the condition false it waits; it leaves as soon as the condition holds.
    animator->Step(0.9f);
    EXPECT_EQ(State(*animator), "B");
    animator->SetBool("Go", true);
    animator->Step(0.5f);
    EXPECT_EQ(State(*animator), "C");
}

TEST_F(AnimatorTest, ExitTimeOfALoopingClipIsOfferedOncePerLoop) {
    Animator* animator = Make(R"({
        "parameters": [{"name": "Go", "type": "bool"}],
        "states": [{"name": "L", "length": 1, "loop": true}, {"name": "B", "length": 1}],
        "transitions": [{"from": "L", "to": "B", "exitTime": 0.5, "conditions": [{"parameter": "Go"}]}]
    })");
    animator->Step(0.6f);
    animator->SetBool("Go", true);
    animator->Step(0.3f);
    EXPECT_EQ(State(*animator), "L") << "the moment of this loop has gone by";
    animator->Step(0.7f);
    EXPECT_EQ(State(*animator), "B") << "the next loop passed 1.5";
}

constexpr const char* kEventClip = R"({
    "states": [{"name": "Clip", "length": 1, "events": [{"time": 0.5, "method": "Hit"}]},
               {"name": "Loop", "length": 1, "loop": true, "events": [{"time": 0.5, "method": "Hit"}]},
               {"name": "Rest", "length": 1},
               {"name": "Start", "length": 1, "loop": true, "events": [{"time": 0, "method": "Hit"}]}]
})";

TEST_F(AnimatorTest, EventFiresInTheFrameThatPassesItsMoment) {
    Animator* animator = Make(kEventClip);
    auto* probe = animator->GetGameObject()->AddComponent<AnimEventProbe>();
    t.Frames(120);
    // Frame 30 is the first whose clip time reaches 0.5 s.
    EXPECT_THAT(probe->hits, ElementsAre(30));
}

TEST_F(AnimatorTest, EventIsNeitherRepeatedNorSkipped) {
    struct Case {
        const char* state;
        std::vector<float> steps;
        std::size_t hits;
    };
    const Case cases[] = {
        {"Clip", {0.25f, 0.25f, 0.25f, 0.25f}, 1},  // a step ending on the moment leaves it to the next
        {"Clip", {3.2f, 1.0f}, 1},                  // one long step past it, then more time
        {"Loop", {3.2f}, 3},                        // one long step over three loops
        {"Loop", {0.5f, 0.5f, 0.5f, 0.5f}, 2},
        {"Start", {0.5f, 0.5f, 0.5f}, 2},  // an event at 0 fires on entering and at each new loop
    };
    for (const Case& c : cases) {
        Animator* animator = Make(kEventClip);
        auto* probe = animator->GetGameObject()->AddComponent<AnimEventProbe>();
        animator->Play(c.state);
        for (float step : c.steps) {
            animator->Step(step);
        }
        EXPECT_EQ(probe->hits.size(), c.hits) << c.state << " after " << c.steps.size() << " steps";
    }
}

TEST_F(AnimatorTest, EventReachesEveryComponentOfTheObjectWithTheMethod) {
    Animator* animator = Make(kEventClip);
    GameObject* object = animator->GetGameObject();
    auto* first = object->AddComponent<AnimEventProbe>();
    object->AddComponent<AnimEventBystander>();
    auto* second = object->AddComponent<AnimEventProbe>();
    auto* child = t.Create("Child", object->GetTransform())->AddComponent<AnimEventProbe>();
    animator->Step(0.6f);
    EXPECT_EQ(first->hits.size(), 1u);
    EXPECT_EQ(second->hits.size(), 1u);
    EXPECT_TRUE(child->hits.empty()) << "events stay on the animator's own object";
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
    Animator* animator = Make(kEventClip);
    animator->Play("Loop");
    animator->Step(3.0f);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "animation event 'Hit' of state 'Loop' found no component"));
}

TEST_F(AnimatorTest, HandlerThatJumpsStateEndsTheOldStatesEvents) {
    Animator* animator = Make(R"({
        "states": [{"name": "Clip", "length": 1, "events": [{"time": 0.2, "method": "Jump"},
                                                             {"time": 0.6, "method": "Hit"}]},
                   {"name": "Rest", "length": 1}]
    })");
    auto* probe = animator->GetGameObject()->AddComponent<AnimEventProbe>();
    animator->Step(0.8f);
    EXPECT_TRUE(probe->hits.empty());
    EXPECT_EQ(State(*animator), "Rest");
}

constexpr const char* kAnyState = R"({
    "parameters": [{"name": "Die", "type": "trigger"}, {"name": "Go", "type": "trigger"},
                   {"name": "Cheer", "type": "trigger"}],
    "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1, "loop": true},
               {"name": "Dead", "length": 1}, {"name": "Cheer", "length": 1, "loop": true}],
    "transitions": [{"anyState": true, "to": "Dead", "conditions": [{"parameter": "Die"}]},
                    {"anyState": true, "to": "Cheer", "conditions": [{"parameter": "Cheer"}], "toSelf": true},
                    {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]
})";

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateAndComesFirst) {
    for (const char* start : {"A", "B", "Cheer"}) {
        Animator* animator = Make(kAnyState);
        animator->Play(start);
        animator->SetTrigger("Die");
        animator->Step(0.1f);
        EXPECT_EQ(State(*animator), "Dead") << "from " << start;
    }
    Animator* animator = Make(kAnyState);
    animator->SetTrigger("Go");
    animator->SetTrigger("Die");
    animator->Step(0.1f);
    EXPECT_EQ(State(*animator), "Dead");
    EXPECT_TRUE(animator->GetBool("Go")) << "the state's own transition was not taken";
}

TEST_F(AnimatorTest, AnyStateTransitionRestartsItsTargetOnlyWhenAllowed) {
    Animator* animator = Make(kAnyState);
    animator->Play("Dead");
    animator->Step(0.5f);
    animator->SetTrigger("Die");
    animator->Step(0.1f);
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo().normalizedTime, 0.6f);
    EXPECT_TRUE(animator->GetBool("Die")) << "not taken, so not consumed";

    animator->Play("Cheer");
    animator->Step(0.5f);
    animator->SetTrigger("Cheer");
    animator->Step(0.1f);
    EXPECT_EQ(State(*animator), "Cheer");
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_FALSE(animator->GetBool("Cheer"));
}

TEST_F(AnimatorTest, CrossfadePlaysBothStatesAndCannotBeInterrupted) {
    Animator* animator = Make(R"({
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Die", "type": "trigger"}],
        "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 2, "loop": true},
                   {"name": "Dead", "length": 1}],
        "transitions": [{"anyState": true, "to": "Dead", "conditions": [{"parameter": "Die"}]},
                        {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.5}]
    })");
    animator->SetTrigger("Go");
    animator->Step(0.1f);
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextStateInfo().state->name, "B");
    EXPECT_FLOAT_EQ(animator->TransitionWeight(), 0.0f);

    animator->SetTrigger("Die");
    animator->Step(0.25f);
    EXPECT_EQ(State(*animator), "A");
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo().normalizedTime, 0.35f);
    EXPECT_FLOAT_EQ(animator->NextStateInfo().normalizedTime, 0.125f);
    EXPECT_FLOAT_EQ(animator->TransitionWeight(), 0.5f);

    animator->Step(0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(*animator), "B");
    EXPECT_FALSE(animator->NextStateInfo().state);
    EXPECT_TRUE(animator->GetBool("Die")) << "waited for the crossfade to end";
    animator->Step(0.01f);
    EXPECT_EQ(State(*animator), "Dead");
}

TEST_F(AnimatorTest, EventsOfBothStatesFireDuringACrossfade) {
    Animator* animator = Make(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "A", "length": 1, "events": [{"time": 0.5, "method": "Hit"}]},
                   {"name": "B", "length": 1, "events": [{"time": 0.1, "method": "Hit"}]}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.5}]
    })");
    auto* probe = animator->GetGameObject()->AddComponent<AnimEventProbe>();
    animator->SetTrigger("Go");
    animator->Step(0.2f);
    ASSERT_TRUE(animator->IsInTransition());
    animator->Step(0.4f);
    EXPECT_EQ(probe->hits.size(), 2u);
}

TEST_F(AnimatorTest, FloatConditionsCompareWithTheirThreshold) {
    Animator* animator = Make(R"({
        "parameters": [{"name": "Speed", "type": "float"}],
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 1, "loop": true}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
                        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.5}]}]
    })");
    animator->SetFloat("Speed", 0.5f);
    animator->Step(0.1f);
    EXPECT_EQ(State(*animator), "Idle");
    animator->SetFloat(Animator::StringToHash("Speed"), 0.7f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.7f);
    animator->Step(0.1f);
    EXPECT_EQ(State(*animator), "Run");
    animator->SetFloat("Speed", 0.2f);
    animator->Step(0.1f);
    EXPECT_EQ(State(*animator), "Idle");
}

TEST_F(AnimatorTest, MisuseIsLoggedOnceAndPlayGoesOn) {
    Animator* animator = Make(R"({
        "parameters": [{"name": "Speed", "type": "float", "default": 3}, {"name": "Jump", "type": "trigger"}],
        "states": [{"name": "Idle", "length": 1}]
    })");
    animator->SetFloat("Sped", 1.0f);
    animator->SetFloat("Sped", 2.0f);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "SetFloat(\"Sped\") names no parameter"));

    animator->SetFloat("Jump", 1.0f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "SetFloat(\"Jump\") needs a float parameter"));
    EXPECT_FALSE(animator->GetBool("Speed"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
    animator->SetTrigger("Speed");
    animator->Play("Nowhere");
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Play(\"Nowhere\") names no state"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 5u);
    t.Frames(2);

    auto* bare = t.Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Attack");
    EXPECT_FALSE(bare->GetBool("Attack"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Animator on 'Bare' has no controller"));
    t.Frames(2);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndRestartsWhenEnabledAgain) {
    Animator* animator = Make(R"({
        "parameters": [{"name": "Speed", "type": "float"}],
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Tap", "length": 1, "loop": true}]
    })");
    animator->Play("Tap");
    t.Frames(30);
    animator->SetEnabled(false);
    animator->SetFloat("Speed", 4.0f);
    t.Frames(30);
    EXPECT_EQ(State(*animator), "Tap");
    EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
    animator->SetEnabled(true);
    EXPECT_EQ(State(*animator), "Idle");
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 4.0f) << "parameters keep their values";
    t.Frames(30);
    EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, InstancesShareTheControllerAndStartAfresh) {
    Animator* animator = Make(kSwing);
    animator->SetTrigger("Attack");
    t.Frames(1);
    GameObject* copy = Instantiate(*animator->GetGameObject());
    auto* copied = copy->GetComponent<Animator>();
    EXPECT_EQ(copied->Controller().get(), animator->Controller().get());
    EXPECT_EQ(State(*copied), "Idle");
}

// A content loader that knows one controller.
class OneControllerContext : public FieldReadContext, public AnimatorControllerSource {
public:
    std::shared_ptr<const AnimatorController> FindAnimatorController(const std::string& name,
                                                                     std::string& error) override {
        if (name == controller->name) {
            return controller;
        }
        error = "no file anim/" + name + ".json";
        return nullptr;
    }
    std::shared_ptr<const AnimatorController> controller = MakeController(kSwing);
};

TEST_F(AnimatorTest, ControllerFieldNamesASharedControllerThroughTheLoader) {
    using Codec = FieldCodec<std::shared_ptr<const AnimatorController>>;
    OneControllerContext loader;
    std::shared_ptr<const AnimatorController> value;
    EXPECT_EQ(Codec::Read("Test", value, loader), "");
    EXPECT_EQ(value.get(), loader.controller.get());
    EXPECT_EQ(Codec::Write(value), "Test");
    EXPECT_EQ(Codec::Read("Hero", value, loader), "no file anim/Hero.json");
    EXPECT_EQ(Codec::Read(nullptr, value, loader), "");
    EXPECT_FALSE(value);

    FieldReadContext plain;
    EXPECT_NE(Codec::Read("Test", value, plain), "");
}

}  // namespace
}  // namespace isles
