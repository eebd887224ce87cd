#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::CallRecorder;
using ::testing::ElementsAre;
using testing::TestWorld;

CallRecorder* recorder = nullptr;

class Recorded : public Component {
public:
    static void Describe(ClassInfo<Recorded>& c) { c.Base<Component>(); }
    std::string tag = "c";
    void Awake() override { recorder->Add(tag + ".Awake"); }
    void OnEnable() override { recorder->Add(tag + ".OnEnable"); }
    void Start() override { recorder->Add(tag + ".Start"); }
    void Update() override { recorder->Add(tag + ".Update"); }
    void OnDisable() override { recorder->Add(tag + ".OnDisable"); }
    void OnDestroy() override { recorder->Add(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { recorder = &calls; }
    void TearDown() override { recorder = nullptr; }
    CallRecorder calls;
};

TEST_F(LifecycleTest, AddedComponentIsCreatedAtOnceAndStartsBeforeFirstUpdate) {
    TestWorld t;
    GameObject* object = t.Create("A");
    object->AddComponent<Recorded>();
    EXPECT_THAT(calls.calls, ElementsAre("c.Awake", "c.OnEnable"));
    t.Frames(2);
    EXPECT_THAT(calls.calls, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.Update"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    TestWorld t;
    GameObject* object = t.Create("A");
    object->SetActive(false);
    object->AddComponent<Recorded>();
    t.Frames(1);
    EXPECT_TRUE(calls.calls.empty());
    object->SetActive(true);
    EXPECT_THAT(calls.calls, ElementsAre("c.Awake", "c.OnEnable"));
    object->SetActive(false);
    EXPECT_THAT(calls.calls, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    TestWorld t;
    GameObject* object = t.Create("A");
    object->AddComponent<Recorded>();
    Ref<GameObject> handle(object);
    t.Frames(1);
    calls.calls.clear();
    Destroy(object);
    EXPECT_TRUE(handle);
    t.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_THAT(calls.calls, ElementsAre("c.Update", "c.OnDisable", "c.OnDestroy"));
}

Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

TEST_F(LifecycleTest, RoutineRunsToFirstSuspensionInsideStartAndEndsOnDeactivation) {
    TestWorld t;
    GameObject* object = t.Create("A");
    auto* component = object->AddComponent<Recorded>();
    int counter = 0;
    RoutineHandle handle = component->StartRoutine(CountFrames(&counter));
    EXPECT_EQ(counter, 1);
    t.Frames(3);
    EXPECT_EQ(counter, 4);
    object->SetActive(false);
    EXPECT_FALSE(t.world.Routines().IsRunning(handle));
    t.Frames(2);
    EXPECT_EQ(counter, 4);
}

}  // namespace
}  // namespace isles
