#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/runtime/WaitSystem.h"
#include "tests/framework/LevelScene.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::LoadLevel;
using testing::TestWorld;

// Something that asks for waits; callbacks record the frame they ran in.
class Requester : public Component {
public:
    static void Describe(ClassInfo<Requester>& c) { c.Base<Component>(); }
};

class WaitSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLevel(
            t, [](Scene& scene, GameObject&) { scene.CreateObject("Requester")->AddComponent<Requester>(); });
        t.Frames(1);
        waits = t.scene().FindObjectOfType<WaitSystem>();
        requester = t.scene().FindObjectOfType<Requester>();
    }

    long long Frame() const { return t.world.GetTime().frameCount; }
    // A callback on the requester that records "<tag>@<frame>".
    BoundCallback Record(std::string tag) {
        return BoundCallback(*requester,
                             [this, tag] { fired.push_back(tag + "@" + std::to_string(Frame())); });
    }
    std::string At(const std::string& tag, long long frame) { return tag + "@" + std::to_string(frame); }

    TestWorld t;
    WaitSystem* waits = nullptr;
    Requester* requester = nullptr;
    std::vector<std::string> fired;
};

TEST_F(WaitSystemTest, AWaitFiresOnTheFirstFrameAtWhichItsGameTimeHasPassed) {
    struct Case {
        float seconds;
        float timeScale;
        int framesUntilFired;
    };
    // At 1/60 s frames: 0.5 s is 30 frames, 0.25 s at half speed is 30 frames, a wait of 0 still
    // waits for the next frame.
    const Case cases[] = {{0.5f, 1.0f, 30}, {0.25f, 0.5f, 30}, {0.0f, 1.0f, 1}, {1.0f / 60.0f, 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at time scale " + std::to_string(c.timeScale));
        fired.clear();
        t.world.GetTime().timeScale = c.timeScale;
        long long asked = Frame();
        waits->WaitRoutine(c.seconds, Record("w"));
        EXPECT_TRUE(fired.empty());
        t.Frames(c.framesUntilFired - 1);
        EXPECT_TRUE(fired.empty());
        t.Frames(1);
        EXPECT_THAT(fired, ElementsAre(At("w", asked + c.framesUntilFired)));
        t.Frames(5);
        EXPECT_EQ(fired.size(), 1u);
    }
}

TEST_F(WaitSystemTest, WithTimeStoppedOnlyFrameWaitsFire) {
    t.world.GetTime().timeScale = 0.0f;
    long long asked = Frame();
    waits->WaitRoutine(0.1f, Record("seconds"));
    waits->WaitFrameRoutine(Record("frame"));
    EXPECT_TRUE(fired.empty());
    t.Frames(100);
    EXPECT_THAT(fired, ElementsAre(At("frame", asked + 1)));
}

TEST_F(WaitSystemTest, EqualWaitsAskedInTheSameFrameFireTogetherInOrder) {
    long long asked = Frame();
    waits->WaitRoutine(0.5f, Record("first"));
    waits->WaitRoutine(0.5f, Record("second"));
    t.Frames(30);
    EXPECT_THAT(fired, ElementsAre(At("first", asked + 30), At("second", asked + 30)));
}

TEST_F(WaitSystemTest, AThrowingCallbackIsLoggedAndTheNextWaitStillFires) {
    waits->WaitFrameRoutine(BoundCallback(*requester, [] { throw std::runtime_error("out of range"); }));
    waits->WaitFrameRoutine(Record("next"));
    t.Frames(1);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error, "Wait callback of Requester on 'Requester' failed: out of range"));
}

TEST_F(WaitSystemTest, DeactivatingTheSystemObjectCancelsEveryPendingWait) {
    waits->WaitRoutine(0.2f, Record("seconds"));
    waits->WaitFrameRoutine(Record("frame"));
    waits->GetGameObject()->SetActive(false);
    t.Frames(1);
    waits->GetGameObject()->SetActive(true);
    t.Frames(30);
    EXPECT_TRUE(fired.empty());
}

TEST_F(WaitSystemTest, AWaitIsCancelledThroughTheWaitSystemOnly) {
    RoutineHandle cancelled = waits->WaitRoutine(0.1f, Record("cancelled"));
    RoutineHandle kept = waits->WaitRoutine(0.1f, Record("kept"));
    waits->StopRoutine(cancelled);
    requester->StopRoutine(kept);
    t.Frames(10);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].rfind("kept@", 0), 0u);
}

TEST_F(WaitSystemTest, ACallbackWhoseTargetWasDestroyedIsDropped) {
    waits->WaitRoutine(0.1f, Record("gone"));
    Destroy(requester->GetGameObject());
    t.Frames(10);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(WaitSystemTest, TheInternalRoutineStartedOnTheWaitSystemWaitsTheSame) {
    long long asked = Frame();
    waits->StartRoutine(waits->WaitRoutine_internal(0.5f, Record("started")));
    RoutineHandle frame = waits->StartRoutine(waits->WaitFrameRoutine_internal(Record("frame")));
    EXPECT_TRUE(t.world.Routines().IsRunning(frame));
    t.Frames(30);
    EXPECT_THAT(fired, ElementsAre(At("frame", asked + 1), At("started", asked + 30)));
}

}  // namespace
}  // namespace isles
