#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "framework/di/InjectedMono.h"
#include "framework/di/MonoDI.h"
#include "tests/framework/LevelScene.h"

namespace isles {
namespace {

using testing::CallRecorder;
using ::testing::ElementsAre;
using testing::LoadLevel;
using testing::TestWorld;

CallRecorder* recorder = nullptr;

// Records its start-up steps; the hooks let a test act from inside them.
class Stage : public InjectedMono {
public:
    static void Describe(ClassInfo<Stage>& c) { c.Base<InjectedMono>(); }

    std::string tag = "late";
    std::function<void()> inSyncStart;
    std::function<void()> inSyncAfterStart;
    // Whether the scene's bus had been injected into `other` when this one ran OnSyncStart.
    Stage* other = nullptr;
    bool otherWasInjected = false;

    SignalBus* Bus() const { return _signalBus; }

    void OnSyncStart() override {
        recorder->Add(tag + ".OnSyncStart");
        otherWasInjected = other && other->Bus();
        if (inSyncStart) {
            inSyncStart();
        }
    }
    void OnSyncAfterStart() override {
        recorder->Add(tag + ".OnSyncAfterStart");
        if (inSyncAfterStart) {
            inSyncAfterStart();
        }
    }
    Routine OnSyncLastCallRoutine() override {
        recorder->Add(tag + ".LastCall");
        co_await NextFrame{};
        recorder->Add(tag + ".LastCallEnd");
    }
};

class StartupOrderTest : public ::testing::Test {
protected:
    void SetUp() override { recorder = &calls; }
    void TearDown() override { recorder = nullptr; }

    // Loads a level with one Stage per tag, each on its own root object, in that order.
    std::vector<Stage*> LoadStages(std::vector<std::string> tags) {
        std::vector<Stage*> stages;
        LoadLevel(t, [&](Scene& scene, GameObject&) {
            for (const std::string& tag : tags) {
                auto* stage = scene.CreateObject(tag)->AddComponent<Stage>();
                stage->tag = tag;
                stages.push_back(stage);
            }
        });
        return stages;
    }

    CallRecorder calls;
    TestWorld t;
};

TEST_F(StartupOrderTest, ComponentsPresentAtLoadAllRunOnSyncStartBeforeAnyOnSyncAfterStart) {
    // A sits before the system object, so it is created before the container is.
    Stage* a = nullptr;
    Stage* b = nullptr;
    t.world.Scenes().SetBuildList({{"Level", [&](Scene& scene) {
                                        a = scene.CreateObject("A")->AddComponent<Stage>();
                                        CreateSystemObject(scene);
                                        b = scene.CreateObject("B")->AddComponent<Stage>();
                                        a->tag = "A";
                                        b->tag = "B";
                                        a->other = b;
                                        return true;
                                    }}});
    t.world.Scenes().LoadSceneNow(0);
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_NE(a->Bus(), nullptr);
    EXPECT_EQ(a->Bus(), b->Bus());

    t.Frames(1);
    EXPECT_THAT(calls.calls, ElementsAre("A.OnSyncStart", "B.OnSyncStart", "A.OnSyncAfterStart", "A.LastCall",
                                         "B.OnSyncAfterStart", "B.LastCall"));
    EXPECT_TRUE(a->otherWasInjected);
    calls.calls.clear();
    t.Frames(2);
    EXPECT_THAT(calls.calls, ElementsAre("A.LastCallEnd", "B.LastCallEnd"));
}

TEST_F(StartupOrderTest, AComponentCreatedDuringPlayStartsInsideTheCreatingCall) {
    LoadStages({"A"});
    t.Frames(1);
    calls.calls.clear();
    auto* late = t.scene().CreateObject("Late")->AddComponent<Stage>();
    EXPECT_THAT(calls.calls, ElementsAre("late.OnSyncStart", "late.OnSyncAfterStart", "late.LastCall"));
    EXPECT_NE(late->Bus(), nullptr);
}

TEST_F(StartupOrderTest, AnObjectInactiveAtLoadStartsOnItsFirstActivation) {
    GameObject* sleeper = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) {
        sleeper = scene.CreateObject("Sleeper");
        sleeper->SetActive(false);
        sleeper->AddComponent<Stage>()->tag = "Z";
        scene.CreateObject("A")->AddComponent<Stage>()->tag = "A";
    });
    t.Frames(1);
    EXPECT_THAT(calls.calls, ElementsAre("A.OnSyncStart", "A.OnSyncAfterStart", "A.LastCall"));
    calls.calls.clear();
    sleeper->SetActive(true);
    EXPECT_THAT(calls.calls, ElementsAre("Z.OnSyncStart", "Z.OnSyncAfterStart", "Z.LastCall"));
}

TEST_F(StartupOrderTest, AComponentOnAnInactiveObjectGetsOnSyncAfterStartButNoLastCallRoutine) {
    std::vector<Stage*> stages = LoadStages({"A", "B"});
    stages[0]->inSyncStart = [b = stages[1]] { b->GetGameObject()->SetActive(false); };
    t.Frames(1);
    EXPECT_THAT(calls.calls, ElementsAre("A.OnSyncStart", "B.OnSyncStart", "A.OnSyncAfterStart", "A.LastCall",
                                         "B.OnSyncAfterStart"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(StartupOrderTest, AFailingStepIsLoggedAndEveryOtherComponentStillStarts) {
    std::vector<Stage*> stages = LoadStages({"A", "B"});
    stages[0]->inSyncStart = [] { throw std::runtime_error("no config"); };
    t.Frames(1);
    EXPECT_THAT(calls.calls, ElementsAre("A.OnSyncStart", "B.OnSyncStart", "A.OnSyncAfterStart", "A.LastCall",
                                         "B.OnSyncAfterStart", "B.LastCall"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Stage.OnSyncStart on 'A' failed: no config"));
    // The container counts as started: a later component starts at once.
    calls.calls.clear();
    t.scene().CreateObject("Late")->AddComponent<Stage>();
    EXPECT_THAT(calls.calls, ElementsAre("late.OnSyncStart", "late.OnSyncAfterStart", "late.LastCall"));
}

TEST_F(StartupOrderTest, AComponentCreatedDuringTheStartPassesRunsEachStepOnce) {
    std::vector<Stage*> stages = LoadStages({"A", "B"});
    stages[0]->inSyncAfterStart = [this] { t.scene().CreateObject("Late")->AddComponent<Stage>(); };
    t.Frames(1);
    EXPECT_THAT(calls.calls, ElementsAre("A.OnSyncStart", "B.OnSyncStart", "A.OnSyncAfterStart", "A.LastCall",
                                         "B.OnSyncAfterStart", "B.LastCall", "late.OnSyncStart",
                                         "late.OnSyncAfterStart", "late.LastCall"));
}

}  // namespace
}  // namespace isles
