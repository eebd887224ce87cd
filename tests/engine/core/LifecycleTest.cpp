#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/HookProbe.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::CallRecorder;
using ::testing::ElementsAre;
using testing::HookProbe;
using ::testing::IsEmpty;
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

// The lifecycle tests below script hooks through HookProbe and compare call lists.
class HookTest : public ::testing::Test {
protected:
    HookProbe* Probe(GameObject* object, const std::string& tag) {
        return HookProbe::Add(object, calls, tag);
    }
    std::vector<std::string> Only(const std::vector<std::string>& hooks) const { return calls.Only(hooks); }

    // Declared before the world, which records its last destroy hooks as it goes.
    CallRecorder calls;
    TestWorld t;
};

TEST_F(HookTest, ActivatingAHierarchyCreatesEveryComponentOnceInHierarchyOrder) {
    GameObject* root = t.Create("Root");
    root->SetActive(false);
    GameObject* child = t.Create("Child", root->GetTransform());
    GameObject* hidden = t.Create("Hidden", root->GetTransform());
    hidden->SetActive(false);
    Probe(root, "root");
    Probe(child, "child");
    Probe(hidden, "hidden");
    EXPECT_THAT(calls.calls, IsEmpty());
    root->SetActive(true);
    EXPECT_THAT(calls.calls, ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
    calls.calls.clear();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_THAT(calls.calls,
                ElementsAre("root.OnDisable", "child.OnDisable", "root.OnEnable", "child.OnEnable"));
    calls.calls.clear();
    hidden->SetActive(true);
    EXPECT_THAT(calls.calls, ElementsAre("hidden.Awake", "hidden.OnEnable"));
}

TEST_F(HookTest, ReparentingChangesActivation) {
    GameObject* off = t.Create("Off");
    off->SetActive(false);
    GameObject* mover = t.Create("Mover");
    Probe(mover, "m");
    mover->GetTransform()->SetParent(off->GetTransform());
    mover->GetTransform()->SetParent(nullptr);
    EXPECT_THAT(calls.calls, ElementsAre("m.Awake", "m.OnEnable", "m.OnDisable", "m.OnEnable"));
}

TEST_F(HookTest, EnabledFlagSwitchesHooksAndStartWaitsForIt) {
    GameObject* object = t.Create("A");
    object->SetActive(false);
    HookProbe* probe = Probe(object, "c");
    probe->SetEnabled(false);
    object->SetActive(true);
    // Created, but a disabled component gets no OnEnable, Start or frame hooks.
    EXPECT_THAT(calls.calls, ElementsAre("c.Awake"));
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    t.Frames(2);
    EXPECT_THAT(calls.calls, ElementsAre("c.Awake"));
    probe->SetEnabled(true);
    EXPECT_TRUE(probe->IsActiveAndEnabled());
    t.Frames(1);
    probe->SetEnabled(false);
    t.Frames(1);
    probe->SetEnabled(true);
    t.Frames(1);
    EXPECT_THAT(
        Only({"Awake", "OnEnable", "Start", "Update", "OnDisable"}),
        ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnEnable", "c.Update"));
}

TEST_F(HookTest, StartRunsOnceForComponentsEnabledAtThatTime) {
    GameObject* object = t.Create("A");
    Probe(object, "first");
    HookProbe* second = Probe(object, "second");
    second->SetEnabled(false);
    t.Frames(1);
    object->SetActive(false);
    object->SetActive(true);
    second->SetEnabled(true);
    t.Frames(1);
    EXPECT_THAT(Only({"Start"}), ElementsAre("first.Start", "second.Start"));
    EXPECT_THAT(Only({"Start", "Update"}),
                ElementsAre("first.Start", "first.Update", "second.Start", "first.Update", "second.Update"));
}

TEST_F(HookTest, ComponentAddedDuringAFrameStartsBeforeItsFirstUpdateInTheNextFrame) {
    GameObject* object = t.Create("A");
    Probe(object, "spawner")->On("Update", [&](HookProbe& self) {
        self.actions.erase("Update");
        Probe(self.GetGameObject(), "late");
    });
    t.Frames(2);
    EXPECT_THAT(Only({"Awake", "Start", "Update"}),
                ElementsAre("spawner.Awake", "spawner.Start", "spawner.Update", "late.Awake", "late.Start",
                            "spawner.Update", "late.Update"));
}

// The frame order: Start, input, physics steps (FixedUpdate, systems, routines of the step),
// Update, routines, frame systems, LateUpdate, late systems, render, destruction.
class OrderSystem : public WorldSystem {
public:
    explicit OrderSystem(CallRecorder& calls) : _calls(calls) {}
    void SampleInput(World&) override { _calls.Add("system.SampleInput"); }
    void FixedStep(World&) override { _calls.Add("system.FixedStep"); }
    void FrameStep(World&) override { _calls.Add("system.FrameStep"); }
    void LateFrameStep(World&) override { _calls.Add("system.LateFrameStep"); }
    void Render(World&) override { _calls.Add("system.Render"); }

private:
    CallRecorder& _calls;
};

Routine FrameWaiter(CallRecorder* calls) {
    co_await NextFrame{};
    calls->Add("routine.NextFrame");
}

Routine StepWaiter(CallRecorder* calls) {
    co_await NextFixedStep{};
    calls->Add("routine.NextFixedStep");
}

TEST_F(HookTest, OneFrameRunsInTheDesignedOrder) {
    t.world.AddSystem(std::make_unique<OrderSystem>(calls));
    GameObject* object = t.Create("A");
    HookProbe* probe = Probe(object, "c");
    probe->On("Start", [&](HookProbe& self) {
        self.StartRoutine(FrameWaiter(&calls));
        self.StartRoutine(StepWaiter(&calls));
    });
    probe->On("LateUpdate", [](HookProbe& self) { Destroy(self.GetGameObject()); });
    calls.calls.clear();
    // One 1/50 s frame holds exactly one physics step.
    t.world.Step(0.02f);
    EXPECT_THAT(calls.calls,
                ElementsAre("c.Start", "system.SampleInput", "c.FixedUpdate", "system.FixedStep",
                            "routine.NextFixedStep", "c.Update", "system.FrameStep", "c.LateUpdate",
                            "system.LateFrameStep", "system.Render", "c.OnDisable", "c.OnDestroy"));
    // The routine waiting for a frame was started in this frame, so it never ran, and the
    // destroyed object took it with it.
    t.world.Step(0.02f);
    EXPECT_THAT(Only({"NextFrame"}), IsEmpty());
}

struct FixedStepCase {
    const char* name;
    float frameSeconds;
    int frames;
    float timeScale;
    int expectedSteps;
};

TEST_F(HookTest, FixedUpdateRunsAtFixedStepsOfScaledTime) {
    const std::vector<FixedStepCase> cases = {
        {"three 1/50 frames", 1.0f / 50.0f, 3, 1.0f, 3},
        {"sixty 1/60 frames", 1.0f / 60.0f, 60, 1.0f, 50},
        {"three 1/60 frames", 1.0f / 60.0f, 3, 1.0f, 2},
        {"paused", 1.0f / 50.0f, 3, 0.0f, 0},
        {"double speed", 1.0f / 50.0f, 3, 2.0f, 6},
        {"half speed", 1.0f / 50.0f, 4, 0.5f, 2},
        {"one long frame is capped", 1.0f, 1, 1.0f, World::kMaxFixedStepsPerFrame},
    };
    for (const FixedStepCase& c : cases) {
        CallRecorder steps;
        TestWorld world;
        HookProbe::Add(world.Create("A"), steps, "c");
        world.world.GetTime().timeScale = c.timeScale;
        world.world.StepFrames(c.frames, c.frameSeconds);
        EXPECT_EQ(steps.Only({"FixedUpdate"}).size(), static_cast<std::size_t>(c.expectedSteps)) << c.name;
    }
}

TEST_F(HookTest, TimeDroppedByTheStepCapIsNotRunLater) {
    Probe(t.Create("A"), "c");
    t.world.Step(1.0f);
    calls.calls.clear();
    t.world.StepFrames(3, 0.02f);
    EXPECT_EQ(Only({"FixedUpdate"}).size(), 3u);
}

TEST_F(HookTest, DestroyedComponentLeavesItsObjectAtTheEndOfTheFrame) {
    GameObject* object = t.Create("A");
    HookProbe* doomed = Probe(object, "doomed");
    Probe(object, "kept");
    Ref<HookProbe> handle(doomed);
    t.Frames(1);
    calls.calls.clear();
    Destroy(doomed);
    EXPECT_TRUE(handle);
    EXPECT_EQ(object->GetComponent<HookProbe>(), doomed);
    t.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(object->GetComponent<HookProbe>()->tag, "kept");
    EXPECT_EQ(object->Components().size(), 2u);
    EXPECT_THAT(Only({"Update", "OnDisable", "OnDestroy"}),
                ElementsAre("doomed.Update", "kept.Update", "doomed.OnDisable", "doomed.OnDestroy"));
}

TEST_F(HookTest, ATransformCannotBeDestroyedAlone) {
    GameObject* object = t.Create("A");
    Destroy(object->GetTransform());
    t.Frames(1);
    EXPECT_TRUE(object->IsAlive());
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "destroy its object 'A' instead"));
}

TEST_F(HookTest, DestroyingAParentAndItsChildInTheSameFrame) {
    for (bool childFirst : {false, true}) {
        CallRecorder log;
        TestWorld world;
        GameObject* parent = world.Create("Parent");
        GameObject* child = world.Create("Child", parent->GetTransform());
        HookProbe::Add(parent, log, "parent");
        HookProbe::Add(child, log, "child");
        Ref<GameObject> parentRef(parent);
        Ref<GameObject> childRef(child);
        Ref<Transform> childTransform(child->GetTransform());
        if (childFirst) {
            Destroy(child);
            Destroy(parent);
        } else {
            Destroy(parent);
            Destroy(child);
        }
        EXPECT_TRUE(parent->IsDestroyMarked());
        world.Frames(1);
        EXPECT_FALSE(parentRef) << childFirst;
        EXPECT_FALSE(childRef) << childFirst;
        EXPECT_FALSE(childTransform) << childFirst;
        EXPECT_EQ(world.scene().ObjectCount(), 0u) << childFirst;
        EXPECT_THAT(world.scene().Roots(), IsEmpty());
        EXPECT_THAT(log.Only({"OnDestroy"}),
                    ::testing::UnorderedElementsAre("parent.OnDestroy", "child.OnDestroy"));
        world.Frames(1);
        EXPECT_EQ(log.Only({"Update"}).size(), 2u) << childFirst;
    }
}

TEST_F(HookTest, DestroyingAChildLeavesTheParent) {
    GameObject* parent = t.Create("Parent");
    GameObject* child = t.Create("Child", parent->GetTransform());
    t.Create("Sibling", parent->GetTransform());
    Probe(child, "child");
    Destroy(child);
    t.Frames(1);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(parent->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Sibling");
    EXPECT_EQ(t.scene().ObjectCount(), 2u);
}

TEST_F(HookTest, NeverCreatedComponentsGetNoDestroyHooks) {
    GameObject* object = t.Create("A");
    object->SetActive(false);
    Probe(object, "c");
    Destroy(object);
    t.Frames(1);
    EXPECT_THAT(calls.calls, IsEmpty());
}

TEST_F(HookTest, DestroyHooksMayDestroyMore) {
    GameObject* first = t.Create("First");
    GameObject* second = t.Create("Second");
    Probe(second, "second");
    Probe(first, "first")->On("OnDestroy", [second](HookProbe&) { Destroy(second); });
    Destroy(first);
    t.Frames(1);
    EXPECT_THAT(Only({"OnDestroy"}), ElementsAre("first.OnDestroy", "second.OnDestroy"));
    EXPECT_EQ(t.scene().ObjectCount(), 0u);
}

// An object made under a dying object by a destroy hook goes with it, hooks and all, rather than
// being deleted while the world still runs its components.
TEST_F(HookTest, ObjectsMadeUnderADyingObjectByItsHooksGoWithIt) {
    GameObject* dying = t.Create("Dying");
    Probe(dying, "dying")->On("OnDestroy", [&](HookProbe& self) {
        Probe(t.Create("Spawn", self.GetTransform()), "spawn");
    });
    Destroy(dying);
    t.Frames(1);
    EXPECT_EQ(t.scene().ObjectCount(), 0u);
    t.Frames(1);
    EXPECT_THAT(
        Only({"Awake", "Update", "OnDestroy"}),
        ElementsAre("dying.Awake", "dying.Update", "dying.OnDestroy", "spawn.Awake", "spawn.OnDestroy"));
}

TEST_F(HookTest, ThrowingHooksAreLoggedAndOthersGoOn) {
    GameObject* object = t.Create("Thrower");
    Ref<GameObject> handle(object);
    auto fail = [](HookProbe&) { throw std::runtime_error("broken"); };
    HookProbe* thrower = Probe(object, "bad");
    for (const char* hook : {"Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        thrower->On(hook, fail);
    }
    Probe(object, "good");
    GameObject* awaking = t.Create("Awaking");
    awaking->SetActive(false);
    Probe(awaking, "awake")->On("Awake", fail);
    awaking->SetActive(true);
    t.world.Step(0.02f);
    Destroy(object);
    t.world.Step(0.02f);
    EXPECT_THAT(
        Only({"Start", "Update", "OnDestroy"}),
        ElementsAre("bad.Start", "good.Start", "awake.Start", "bad.Update", "good.Update", "awake.Update",
                    "bad.Update", "good.Update", "awake.Update", "bad.OnDestroy", "good.OnDestroy"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "HookProbe.Update on 'Thrower' failed: broken"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "HookProbe.Awake on 'Awaking' failed: broken"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1u + 1u + 2u * 3u + 2u);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace isles
