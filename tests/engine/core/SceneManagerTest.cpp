#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/HookProbe.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::CallRecorder;
using ::testing::ElementsAre;
using testing::HookProbe;
using testing::TestWorld;

class UnloadWatcher : public WorldSystem {
public:
    explicit UnloadWatcher(CallRecorder& calls) : _calls(calls) {}
    void SceneUnloading(World&, Scene& scene) override {
        _calls.Add("system.SceneUnloading " + scene.Name());
    }

private:
    CallRecorder& _calls;
};

// A build list of Boot, Level1 and Level2, each with two probed objects (one a child), and a
// broken entry at index 3 whose builder is set per test.
class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        std::vector<SceneEntry> entries;
        for (const char* name : {"Boot", "Level1", "Level2"}) {
            entries.push_back({name, [this, name](Scene& scene) {
                                   calls.Add(std::string(name) + ".build");
                                   GameObject* root = scene.CreateObject("Root");
                                   HookProbe::Add(root, calls, std::string(name) + "/Root");
                                   GameObject* child = scene.CreateObject("Child", root->GetTransform());
                                   HookProbe::Add(child, calls, std::string(name) + "/Child");
                                   return true;
                               }});
        }
        entries.push_back({"Broken", [this](Scene& scene) { return broken(scene); }});
        t.world.Scenes().SetBuildList(std::move(entries));
    }

    SceneManager& Scenes() { return t.world.Scenes(); }
    std::vector<std::string> Hooks() const { return calls.Only({"build", "Awake", "Start", "OnDestroy"}); }

    std::function<bool(Scene&)> broken = [](Scene&) { return false; };
    CallRecorder calls;
    TestWorld t;
};

TEST_F(SceneManagerTest, LoadSceneTakesEffectAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    EXPECT_EQ(t.scene().Name(), "Boot");
    EXPECT_EQ(t.scene().BuildIndex(), 0);
    t.Frames(1);
    calls.calls.clear();
    Ref<GameObject> oldRoot(t.scene().FindObject("Root"));

    Scenes().LoadScene(1);
    EXPECT_TRUE(Scenes().HasPendingLoad());
    EXPECT_EQ(t.scene().Name(), "Boot");
    EXPECT_THAT(calls.calls, ::testing::IsEmpty());
    t.Frames(1);
    EXPECT_EQ(t.scene().Name(), "Level1");
    EXPECT_EQ(t.scene().BuildIndex(), 1);
    EXPECT_FALSE(Scenes().HasPendingLoad());
    EXPECT_FALSE(oldRoot);
    // The new scene is built aside, then the old one is torn down completely before anything
    // of the new one is created; the new scene starts and updates in the same frame.
    EXPECT_THAT(
        calls.calls,
        ElementsAre("Level1.build", "Boot/Root.OnDisable", "Boot/Child.OnDisable", "Boot/Root.OnDestroy",
                    "Boot/Child.OnDestroy", "Level1/Root.Awake", "Level1/Root.OnEnable", "Level1/Child.Awake",
                    "Level1/Child.OnEnable", "Level1/Root.Start", "Level1/Child.Start",
                    "Level1/Root.FixedUpdate", "Level1/Child.FixedUpdate", "Level1/Root.Update",
                    "Level1/Child.Update", "Level1/Root.LateUpdate", "Level1/Child.LateUpdate"));
}

TEST_F(SceneManagerTest, LoadingByNameAndTheLastRequestWins) {
    Scenes().LoadSceneNow(0);
    Scenes().LoadScene("Level2");
    Scenes().LoadScene(1);
    t.Frames(1);
    EXPECT_EQ(t.scene().Name(), "Level1");
    Scenes().LoadScene("Level2");
    t.Frames(1);
    EXPECT_EQ(t.scene().Name(), "Level2");
    EXPECT_EQ(t.scene().BuildIndex(), 2);
    EXPECT_EQ(Scenes().BuildIndexOf("Level1"), 1);
    EXPECT_EQ(Scenes().BuildIndexOf("Nowhere"), -1);
    EXPECT_EQ(Scenes().SceneCount(), 4);
    // Reloading the running scene builds a fresh copy.
    Ref<GameObject> before(t.scene().FindObject("Root"));
    Scenes().LoadScene(2);
    t.Frames(1);
    EXPECT_FALSE(before);
    EXPECT_NE(t.scene().FindObject("Root/Child"), nullptr);
}

TEST_F(SceneManagerTest, BadRequestsAreLoggedAndChangeNothing) {
    Scenes().LoadSceneNow(1);
    for (int index : {-1, 4, 99}) {
        Scenes().LoadScene(index);
        EXPECT_FALSE(Scenes().HasPendingLoad()) << index;
    }
    Scenes().LoadScene("Nowhere");
    EXPECT_FALSE(Scenes().HasPendingLoad());
    EXPECT_FALSE(Scenes().LoadSceneNow(7));
    t.Frames(1);
    EXPECT_EQ(t.scene().Name(), "Level1");
    EXPECT_EQ(t.log.Count(LogLevel::Error), 5u);
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error, "Scene with build index 4 cannot be loaded: the build list has 4"));
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error, "Scene 'Nowhere' cannot be loaded: it is not in the build list."));
}

struct BrokenCase {
    const char* name;
    std::function<bool(Scene&)> build;
    const char* logged;
};

TEST_F(SceneManagerTest, AFailedBuildLeavesTheRunningScene) {
    const std::vector<BrokenCase> cases = {
        {"returns false", [](Scene& scene) { return scene.CreateObject("Half") == nullptr; }, nullptr},
        {"throws", [](Scene&) -> bool { throw std::runtime_error("no such prefab"); },
         "Scene 'Broken' failed to build: no such prefab"},
        {"throws something odd", [](Scene&) -> bool { throw 42; }, "Scene 'Broken' failed to build"},
    };
    Scenes().LoadSceneNow(1);
    t.Frames(1);
    for (const BrokenCase& c : cases) {
        broken = c.build;
        t.log.Clear();
        calls.calls.clear();
        Scenes().LoadScene("Broken");
        t.Frames(1);
        EXPECT_EQ(t.scene().Name(), "Level1") << c.name;
        EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                                   "Scene 'Broken' (build index 3) was not loaded; the running scene stays."))
            << c.name;
        if (c.logged) {
            EXPECT_TRUE(t.log.Contains(LogLevel::Error, c.logged)) << c.name;
        }
        EXPECT_THAT(calls.Only({"OnDisable", "OnDestroy", "Awake"}), ::testing::IsEmpty()) << c.name;
        EXPECT_THAT(calls.Only({"Update"}), ElementsAre("Level1/Root.Update", "Level1/Child.Update"))
            << c.name;
    }
}

TEST_F(SceneManagerTest, SystemsHearOfTheUnloadBeforeTheObjectsGo) {
    t.world.AddSystem(std::make_unique<UnloadWatcher>(calls));
    Scenes().LoadSceneNow(0);
    calls.calls.clear();
    Scenes().LoadScene(2);
    t.Frames(1);
    EXPECT_THAT(calls.Only({"build", "SceneUnloading Boot", "OnDestroy", "Awake"}),
                ElementsAre("Level2.build", "system.SceneUnloading Boot", "Boot/Root.OnDestroy",
                            "Boot/Child.OnDestroy", "Level2/Root.Awake", "Level2/Child.Awake"));
}

TEST_F(SceneManagerTest, ObjectsOfTheBuilderWaitForTheSceneToGoLive) {
    broken = [this](Scene& scene) {
        GameObject* object = scene.CreateObject("Early");
        HookProbe::Add(object, calls, "early");
        calls.Add("builder.done");
        EXPECT_FALSE(object->GetComponent<HookProbe>()->StartRoutine(Routine{}).IsValid());
        GameObject* inactive = scene.CreateObject("Inactive");
        inactive->SetActive(false);
        HookProbe::Add(inactive, calls, "inactive");
        return true;
    };
    Scenes().LoadScene(3);
    t.Frames(1);
    EXPECT_THAT(calls.Only({"Awake", "done", "Start"}),
                ElementsAre("builder.done", "early.Awake", "early.Start"));
}

TEST_F(SceneManagerTest, RoutinesOfTheOldSceneEndWithIt) {
    Scenes().LoadSceneNow(0);
    auto* probe = t.scene().FindObject("Root")->GetComponent<HookProbe>();
    auto forever = []() -> Routine {
        for (;;) {
            co_await NextFrame{};
        }
    };
    RoutineHandle handle = probe->StartRoutine(forever());
    Scenes().LoadScene(1);
    t.Frames(1);
    EXPECT_FALSE(t.world.Routines().IsRunning(handle));
    EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
}

// A destroy hook that spawns something while its scene goes away (an effect on death, say)
// must not leave a created component behind in the world.
TEST_F(SceneManagerTest, ObjectsSpawnedWhileTheSceneUnloadsAreNeverCreated) {
    Scenes().LoadSceneNow(0);
    auto* probe = t.scene().FindObject("Root/Child")->GetComponent<HookProbe>();
    probe->On("OnDestroy", [this](HookProbe&) {
        GameObject* effect = t.world.ActiveScene()->CreateObject("Effect");
        HookProbe::Add(effect, calls, "effect");
    });
    Scenes().LoadScene(1);
    t.Frames(2);
    EXPECT_THAT(calls.Only({"Awake", "Update"}),
                ElementsAre("Boot/Root.Awake", "Boot/Child.Awake", "Level1/Root.Awake", "Level1/Child.Awake",
                            "Level1/Root.Update", "Level1/Child.Update", "Level1/Root.Update",
                            "Level1/Child.Update"));
    EXPECT_EQ(t.scene().FindObject("Effect"), nullptr);
}

}  // namespace
}  // namespace isles
