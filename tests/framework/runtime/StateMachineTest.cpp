#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "framework/runtime/StateMachine.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::CallRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TempFolder;
using testing::TestWorld;

// A state that records its calls as "<name>.<call>".
class RecordingState : public State {
public:
    static void Describe(ClassInfo<RecordingState>& c) { c.Base<State>(); }

    std::string name;
    CallRecorder* recorder = nullptr;

    void StateEnter() override { recorder->Add(name + ".Enter"); }
    void StateUpdate() override { recorder->Add(name + ".Update"); }
    void StateFixedUpdate() override { recorder->Add(name + ".Fixed"); }
    void StateExit() override { recorder->Add(name + ".Exit"); }
};

// A machine with states A, B and C, created (Awake) once its object is activated.
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = t.Create("Machine");
        object->SetActive(false);
        machine = object->AddComponent<StateMachine>();
        for (const char* name : {"A", "B", "C"}) {
            auto* state = object->AddComponent<RecordingState>();
            state->name = name;
            state->recorder = &calls;
            machine->states.push_back({name, state});
            states.push_back(state);
        }
    }

    void Create() {
        object->SetActive(true);
        t.Frames(1);  // Start
    }

    // Only the enter and exit calls, which the tests below are about.
    std::vector<std::string> Switches() const {
        std::vector<std::string> out;
        for (const std::string& call : calls.calls) {
            if (call.ends_with(".Enter") || call.ends_with(".Exit")) {
                out.push_back(call);
            }
        }
        return out;
    }

    TestWorld t;
    CallRecorder calls;
    GameObject* object = nullptr;
    StateMachine* machine = nullptr;
    std::vector<RecordingState*> states;
};

TEST_F(StateMachineTest, CreationTellsEveryStateItsMachine) {
    Create();
    for (RecordingState* state : states) {
        EXPECT_EQ(state->StateMachine, machine);
    }
    EXPECT_EQ(machine->ActiveState(), nullptr);
    EXPECT_EQ(machine->ActiveStateName(), "");
}

TEST_F(StateMachineTest, TheFirstSwitchEntersInALaterRoutineStepNotDuringTheCall) {
    Create();
    machine->SetState("A", 0.0f);
    EXPECT_EQ(machine->ActiveStateName(), "A");
    EXPECT_THAT(calls.calls, IsEmpty());
    EXPECT_EQ(machine->ActiveState(), nullptr);
    t.Frames(1);
    // Entered in the routine step, after this frame's update pass.
    EXPECT_THAT(calls.calls, ElementsAre("A.Enter"));
    EXPECT_EQ(machine->ActiveState(), states[0]);
    calls.calls.clear();
    t.Frames(2);
    EXPECT_EQ(std::count(calls.calls.begin(), calls.calls.end(), "A.Update"), 2);
    EXPECT_GT(std::count(calls.calls.begin(), calls.calls.end(), "A.Fixed"), 0);
}

TEST_F(StateMachineTest, SwitchingToTheActiveStateDoesNothing) {
    Create();
    machine->SetState("A", 0.0f);
    t.Frames(1);
    machine->SetState("A", 0.0f);
    t.Frames(2);
    EXPECT_THAT(Switches(), ElementsAre("A.Enter"));
}

TEST_F(StateMachineTest, TheExitedStateKeepsItsUpdatesUntilTheNewOneIsEntered) {
    Create();
    machine->SetState("A", 0.0f);
    t.Frames(1);
    machine->SetState("B", 1.0f);
    EXPECT_EQ(machine->ActiveStateName(), "B");
    EXPECT_EQ(machine->ActiveState(), states[0]);
    calls.calls.clear();
    t.Seconds(0.5f);
    EXPECT_GT(std::count(calls.calls.begin(), calls.calls.end(), "A.Update"), 0);
    EXPECT_EQ(std::count(calls.calls.begin(), calls.calls.end(), "B.Update"), 0);
    t.Seconds(0.6f);
    EXPECT_EQ(machine->ActiveState(), states[1]);
    calls.calls.clear();
    t.Frames(1);
    EXPECT_THAT(calls.calls, ::testing::Contains("B.Update"));
    EXPECT_THAT(calls.calls, ::testing::Not(::testing::Contains("A.Update")));
}

TEST_F(StateMachineTest, ANewRequestCancelsThePendingSwitchAndExitsTheOldStateAgain) {
    Create();
    machine->SetState("A", 0.0f);
    t.Frames(1);
    machine->SetState("B", 2.0f);
    t.Seconds(1.0f);
    machine->SetState("C", 0.0f);
    t.Seconds(3.0f);
    EXPECT_THAT(Switches(), ElementsAre("A.Enter", "A.Exit", "A.Exit", "C.Enter"));
    EXPECT_EQ(machine->ActiveState(), states[2]);
    EXPECT_EQ(machine->ActiveStateName(), "C");
}

TEST_F(StateMachineTest, RequestingTheStillActiveStateLeavesThePendingSwitchRunning) {
    Create();
    machine->SetState("A", 0.0f);
    t.Frames(1);
    machine->SetState("B", 1.0f);
    machine->SetState("A", 0.0f);
    EXPECT_EQ(machine->ActiveStateName(), "B");
    t.Seconds(1.5f);
    EXPECT_THAT(Switches(), ElementsAre("A.Enter", "A.Exit", "B.Enter"));
}

TEST_F(StateMachineTest, UnknownNamesAreLoggedAndChangeNothing) {
    Create();
    machine->SetState("A", 0.0f);
    t.Frames(1);
    machine->SetState("Nope", 0.0f);
    t.Frames(2);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "State does not exist"));
    EXPECT_EQ(machine->ActiveStateName(), "A");
    EXPECT_THAT(Switches(), ElementsAre("A.Enter"));
}

TEST_F(StateMachineTest, AnEntryWithoutAComponentIsReportedAtCreationAndSkipped) {
    machine->states.push_back({"Broken", nullptr});
    Create();
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "StateMachine on 'Machine': state entry 3 ('Broken') names no State"));
    machine->SetState("Broken", 0.0f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "State does not exist"));
    EXPECT_EQ(machine->ActiveStateName(), "");
}

TEST_F(StateMachineTest, ALaterEntryWithTheSameNameReplacesTheEarlierOne) {
    machine->states.push_back({"A", states[2]});
    Create();
    machine->SetState("A", 0.0f);
    t.Frames(1);
    EXPECT_EQ(machine->ActiveState(), states[2]);
}

TEST_F(StateMachineTest, DeactivatingTheMachineStopsAPendingSwitch) {
    Create();
    machine->SetState("A", 0.5f);
    object->SetActive(false);
    object->SetActive(true);
    t.Seconds(1.0f);
    EXPECT_THAT(Switches(), IsEmpty());
    EXPECT_EQ(machine->ActiveState(), nullptr);
}

TEST(StateMachineContentTest, AScenesFileSetsTheMachinesStates) {
    ClassRegistry::Of<StateMachine>();
    ClassRegistry::Of<RecordingState>();
    TempFolder content;
    content.Write("scenes/Machine.json", R"({"objects": [{"name": "Machine", "components": [
        {"class": "StateMachine", "fields": {"states": [
            {"Name": "Idle", "Component": {"path": "Machine", "class": "RecordingState"}},
            {"Name": "Run", "Component": "Machine/Legs"}]}},
        {"class": "RecordingState"}],
        "children": [{"name": "Legs", "components": [{"class": "RecordingState"}]}]}]})");
    TestWorld t;
    ContentLibrary library(t.world, content.Path());
    Scene scene(t.world, "Machine.json", -1, false);
    ContentErrors errors;
    ASSERT_TRUE(library.BuildScene("Machine.json", scene, errors))
        << ::testing::PrintToString(errors.Lines());
    GameObject* object = scene.FindObject("Machine");
    auto* machine = object->GetComponent<StateMachine>();
    ASSERT_EQ(machine->states.size(), 2u);
    EXPECT_EQ(machine->states[0].Name, "Idle");
    EXPECT_EQ(machine->states[0].Component, object->GetComponent<RecordingState>());
    EXPECT_EQ(machine->states[1].Name, "Run");
    EXPECT_EQ(machine->states[1].Component, scene.FindObject("Machine/Legs")->GetComponent<RecordingState>());
}

}  // namespace
}  // namespace isles
