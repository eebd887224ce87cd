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
using ::testing::IsEmpty;
using testing::TestWorld;

// Coroutine lambdas below are called while the lambda itself is alive for as long as the
// routine runs; routines that outlive their caller's scope are member functions.

// Counts live coroutine frames: every routine below keeps one in its frame.
struct FrameGuard {
    explicit FrameGuard(int* live) : _live(live) { ++*_live; }
    ~FrameGuard() { --*_live; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    int* _live;
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        object = t.Create("Owner");
        owner = object->AddComponent<HookProbe>();
    }

    // Records "tag.tick<frame>" each frame, forever.
    Routine Ticker(std::string tag) {
        FrameGuard guard(&liveFrames);
        for (;;) {
            calls.Add(tag + ".tick" + std::to_string(t.world.GetTime().frameCount));
            co_await NextFrame{};
        }
    }

    // Records "zero.resumed<frame>" once a wait of zero seconds is over.
    Routine ZeroWait() {
        co_await WaitSeconds{0};
        calls.Add("zero.resumed" + std::to_string(Frame()));
    }

    long long Frame() { return t.world.GetTime().frameCount; }
    bool Running(RoutineHandle handle) { return t.world.Routines().IsRunning(handle); }

    int liveFrames = 0;
    CallRecorder calls;
    TestWorld t;
    GameObject* object = nullptr;
    HookProbe* owner = nullptr;
};

TEST_F(RoutineTest, StartRunsTheBodyUpToItsFirstSuspension) {
    auto body = [this]() -> Routine {
        calls.Add("r.before");
        co_await NextFrame{};
        calls.Add("r.after");
    };
    RoutineHandle handle = owner->StartRoutine(body());
    EXPECT_THAT(calls.calls, ElementsAre("r.before"));
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(Running(handle));
    t.Frames(1);
    EXPECT_THAT(calls.calls, ElementsAre("r.before", "r.after"));
    EXPECT_FALSE(Running(handle));
}

TEST_F(RoutineTest, ARoutineWithoutSuspensionEndsInsideStart) {
    auto body = [this]() -> Routine {
        FrameGuard guard(&liveFrames);
        calls.Add("r.ran");
        co_return;
    };
    RoutineHandle handle = owner->StartRoutine(body());
    EXPECT_THAT(calls.calls, ElementsAre("r.ran"));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(liveFrames, 0);
    EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    t.Frames(2);
    owner->StartRoutine(Ticker("a"));
    t.Frames(3);
    EXPECT_THAT(calls.calls, ElementsAre("a.tick2", "a.tick3", "a.tick4", "a.tick5"));
}

TEST_F(RoutineTest, ARoutineStartedDuringUpdateResumesInTheNextFrame) {
    owner->On("Update", [this](HookProbe& self) {
        self.actions.erase("Update");
        self.StartRoutine(Ticker("u"));
        self.StartRoutine(ZeroWait());
    });
    t.Frames(2);
    EXPECT_THAT(calls.calls, ElementsAre("u.tick1", "u.tick2", "zero.resumed2"));
}

struct WaitCase {
    const char* name;
    float seconds;
    float timeScale;
    int framesBeforeResume;
};

TEST_F(RoutineTest, WaitSecondsCountsScaledTime) {
    const std::vector<WaitCase> cases = {
        {"half a second", 0.5f, 1.0f, 30},     {"one second", 1.0f, 1.0f, 60},
        {"double speed", 0.5f, 2.0f, 15},      {"half speed", 0.25f, 0.5f, 30},
        {"zero waits a frame", 0.0f, 1.0f, 1}, {"negative waits a frame", -1.0f, 1.0f, 1},
    };
    for (const WaitCase& c : cases) {
        TestWorld world;
        HookProbe* probe = world.Create("A")->AddComponent<HookProbe>();
        world.world.GetTime().timeScale = c.timeScale;
        long long resumedAt = -1;
        auto wait = [&]() -> Routine {
            co_await WaitSeconds{c.seconds};
            resumedAt = world.world.GetTime().frameCount;
        };
        probe->StartRoutine(wait());
        world.Frames(c.framesBeforeResume - 1);
        EXPECT_EQ(resumedAt, -1) << c.name;
        world.Frames(1);
        EXPECT_EQ(resumedAt, c.framesBeforeResume) << c.name;
    }
}

TEST_F(RoutineTest, WaitSecondsStaysPendingWhileTimeIsStopped) {
    bool resumed = false;
    auto wait = [&]() -> Routine {
        co_await WaitSeconds{0.1f};
        resumed = true;
    };
    t.world.GetTime().timeScale = 0.0f;
    owner->StartRoutine(wait());
    t.Frames(600);
    EXPECT_FALSE(resumed);
    t.world.GetTime().timeScale = 1.0f;
    t.Frames(5);
    EXPECT_FALSE(resumed);
    t.Frames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, NextFixedStepFollowsPhysicsSteps) {
    std::vector<long long> resumedInFrames;
    auto steps = [&]() -> Routine {
        for (;;) {
            co_await NextFixedStep{};
            resumedInFrames.push_back(Frame());
            EXPECT_TRUE(t.world.GetTime().inFixedStep);
        }
    };
    owner->StartRoutine(steps());
    // Six frames of 1/60 s hold five steps of 1/50 s; the first frame holds none.
    t.Frames(6);
    EXPECT_THAT(resumedInFrames, ElementsAre(2, 3, 4, 5, 6));
    resumedInFrames.clear();
    t.world.GetTime().timeScale = 0.0f;
    t.Frames(10);
    EXPECT_THAT(resumedInFrames, IsEmpty());
    t.world.GetTime().timeScale = 1.0f;
    t.world.StepFrames(3, 0.02f);
    EXPECT_THAT(resumedInFrames, ElementsAre(17, 18, 19));
}

TEST_F(RoutineTest, AWaitAskedInAPhysicsStepIsNotOverInThatFrame) {
    auto body = [this]() -> Routine {
        co_await NextFixedStep{};
        calls.Add("r.step" + std::to_string(Frame()));
        co_await WaitSeconds{0};
        calls.Add("r.seconds" + std::to_string(Frame()));
        co_await NextFixedStep{};
        calls.Add("r.step" + std::to_string(Frame()));
    };
    owner->StartRoutine(body());
    // Two steps per frame: the second wait for a step is over in the next frame's first step.
    t.world.StepFrames(3, 0.04f);
    EXPECT_THAT(calls.calls, ElementsAre("r.step1", "r.seconds2", "r.step3"));
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
    auto inner = [this](int frames) -> Routine {
        FrameGuard guard(&liveFrames);
        for (int i = 0; i < frames; ++i) {
            calls.Add("inner.step" + std::to_string(i));
            co_await NextFrame{};
        }
    };
    auto outer = [&]() -> Routine {
        FrameGuard guard(&liveFrames);
        calls.Add("outer.begin");
        co_await inner(2);
        calls.Add("outer.middle" + std::to_string(Frame()));
        co_await inner(0);
        calls.Add("outer.end" + std::to_string(Frame()));
    };
    RoutineHandle handle = owner->StartRoutine(outer());
    EXPECT_THAT(calls.calls, ElementsAre("outer.begin", "inner.step0"));
    EXPECT_EQ(liveFrames, 2);
    t.Frames(2);
    EXPECT_THAT(calls.calls,
                ElementsAre("outer.begin", "inner.step0", "inner.step1", "outer.middle2", "outer.end2"));
    EXPECT_FALSE(Running(handle));
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, StoppingInsideANestedRoutineFreesBothFrames) {
    auto inner = [this]() -> Routine {
        FrameGuard guard(&liveFrames);
        for (;;) {
            co_await NextFrame{};
        }
    };
    auto outer = [&]() -> Routine {
        FrameGuard guard(&liveFrames);
        co_await inner();
    };
    RoutineHandle handle = owner->StartRoutine(outer());
    t.Frames(2);
    EXPECT_EQ(liveFrames, 2);
    owner->StopRoutine(handle);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AFailureInsideANestedRoutineIsLoggedAndEndsTheRoutine) {
    auto inner = [this]() -> Routine {
        FrameGuard guard(&liveFrames);
        co_await NextFrame{};
        throw std::runtime_error("inner broke");
    };
    auto outer = [&]() -> Routine {
        FrameGuard guard(&liveFrames);
        co_await inner();
        calls.Add("outer.after");
    };
    RoutineHandle handle = owner->StartRoutine(outer());
    t.Frames(3);
    EXPECT_THAT(calls.calls, IsEmpty());
    EXPECT_FALSE(Running(handle));
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Routine of Owner failed: inner broke"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1u);
}

TEST_F(RoutineTest, TheCallerMayCatchANestedFailure) {
    auto inner = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("inner broke");
    };
    auto outer = [&]() -> Routine {
        try {
            co_await inner();
        } catch (const std::runtime_error& error) {
            calls.Add(std::string("outer.caught ") + error.what());
        }
        co_await NextFrame{};
        calls.Add("outer.end");
    };
    owner->StartRoutine(outer());
    t.Frames(2);
    EXPECT_THAT(calls.calls, ElementsAre("outer.caught inner broke", "outer.end"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(RoutineTest, AFailureBeforeTheFirstSuspensionIsLogged) {
    auto body = []() -> Routine {
        throw std::runtime_error("at once");
        co_return;
    };
    RoutineHandle handle = owner->StartRoutine(body());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "at once"));
}

TEST_F(RoutineTest, StopRoutineWorksOnlyForTheOwner) {
    HookProbe* other = t.Create("Other")->AddComponent<HookProbe>();
    HookProbe* sibling = object->AddComponent<HookProbe>();
    RoutineHandle handle = owner->StartRoutine(Ticker("a"));
    other->StopRoutine(handle);
    sibling->StopRoutine(handle);
    EXPECT_TRUE(Running(handle));
    t.Frames(1);
    owner->StopRoutine(handle);
    EXPECT_FALSE(Running(handle));
    EXPECT_EQ(liveFrames, 0);
    t.Frames(2);
    EXPECT_THAT(calls.calls, ElementsAre("a.tick0", "a.tick1"));
    // A stale or empty handle is harmless.
    owner->StopRoutine(handle);
    owner->StopRoutine({});
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyTheComponentsOwn) {
    HookProbe* sibling = object->AddComponent<HookProbe>();
    owner->StartRoutine(Ticker("a"));
    owner->StartRoutine(Ticker("b"));
    RoutineHandle kept = sibling->StartRoutine(Ticker("c"));
    owner->StopAllRoutines();
    EXPECT_EQ(liveFrames, 1);
    EXPECT_TRUE(Running(kept));
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    RoutineHandle handle = owner->StartRoutine(Ticker("a"));
    owner->SetEnabled(false);
    t.Frames(2);
    EXPECT_TRUE(Running(handle));
    EXPECT_THAT(calls.calls, ElementsAre("a.tick0", "a.tick1", "a.tick2"));
}

TEST_F(RoutineTest, DeactivationEndsEveryRoutineOfTheObjectAndItsChildren) {
    GameObject* child = t.Create("Child", object->GetTransform());
    HookProbe* childProbe = child->AddComponent<HookProbe>();
    HookProbe* sibling = object->AddComponent<HookProbe>();
    RoutineHandle a = owner->StartRoutine(Ticker("a"));
    RoutineHandle b = sibling->StartRoutine(Ticker("b"));
    RoutineHandle c = childProbe->StartRoutine(Ticker("c"));
    RoutineHandle other = t.Create("Other")->AddComponent<HookProbe>()->StartRoutine(Ticker("o"));
    t.Frames(1);
    calls.calls.clear();
    object->SetActive(false);
    EXPECT_FALSE(Running(a));
    EXPECT_FALSE(Running(b));
    EXPECT_FALSE(Running(c));
    EXPECT_TRUE(Running(other));
    EXPECT_EQ(liveFrames, 1);
    object->SetActive(true);
    t.Frames(2);
    EXPECT_THAT(calls.calls, ElementsAre("o.tick2", "o.tick3"));
}

TEST_F(RoutineTest, DeactivatingOnlyAChildEndsOnlyItsRoutines) {
    GameObject* child = t.Create("Child", object->GetTransform());
    RoutineHandle parentRoutine = owner->StartRoutine(Ticker("p"));
    RoutineHandle childRoutine = child->AddComponent<HookProbe>()->StartRoutine(Ticker("c"));
    child->SetActive(false);
    EXPECT_TRUE(Running(parentRoutine));
    EXPECT_FALSE(Running(childRoutine));
}

TEST_F(RoutineTest, DestroyEndsTheRoutinesAtTheEndOfTheFrame) {
    RoutineHandle handle = owner->StartRoutine(Ticker("a"));
    HookProbe* second = t.Create("Second")->AddComponent<HookProbe>();
    RoutineHandle secondHandle = second->StartRoutine(Ticker("b"));
    t.Frames(1);
    Destroy(object);
    Destroy(second);
    EXPECT_TRUE(Running(handle));
    t.Frames(1);
    EXPECT_FALSE(Running(handle));
    EXPECT_FALSE(Running(secondHandle));
    EXPECT_EQ(liveFrames, 0);
    t.Frames(2);
    EXPECT_THAT(calls.calls, ElementsAre("a.tick0", "b.tick0", "a.tick1", "b.tick1", "a.tick2", "b.tick2"));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    RoutineHandle handle;
    auto body = [&]() -> Routine {
        FrameGuard guard(&liveFrames);
        co_await NextFrame{};
        owner->StopRoutine(handle);
        calls.Add("r.afterStop");
        co_await NextFrame{};
        calls.Add("r.never");
    };
    handle = owner->StartRoutine(body());
    t.Frames(3);
    EXPECT_THAT(calls.calls, ElementsAre("r.afterStop"));
    EXPECT_FALSE(Running(handle));
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, ARoutineMayDeactivateOrDestroyItsOwnObject) {
    HookProbe* sibling = object->AddComponent<HookProbe>();
    RoutineHandle siblingRoutine = sibling->StartRoutine(Ticker("s"));
    auto body = [&]() -> Routine {
        FrameGuard guard(&liveFrames);
        co_await NextFrame{};
        object->SetActive(false);
        calls.Add("r.afterDeactivate");
        co_await NextFrame{};
        calls.Add("r.never");
    };
    RoutineHandle handle = owner->StartRoutine(body());
    t.Frames(3);
    EXPECT_FALSE(Running(handle));
    EXPECT_FALSE(Running(siblingRoutine));
    EXPECT_EQ(liveFrames, 0);
    EXPECT_THAT(calls.Only({"afterDeactivate", "never"}), ElementsAre("r.afterDeactivate"));

    object->SetActive(true);
    auto destroying = [&]() -> Routine {
        FrameGuard guard(&liveFrames);
        co_await NextFrame{};
        Destroy(object);
        co_await NextFrame{};
        calls.Add("r.neverAfterDestroy");
    };
    owner->StartRoutine(destroying());
    t.Frames(3);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_THAT(calls.Only({"neverAfterDestroy"}), IsEmpty());
}

TEST_F(RoutineTest, ClearingEveryRoutineFromInsideOneIsSafe) {
    auto body = [&]() -> Routine {
        FrameGuard guard(&liveFrames);
        co_await NextFrame{};
        t.world.Routines().Clear();
        co_await NextFrame{};
        calls.Add("r.never");
    };
    owner->StartRoutine(Ticker("a"));
    owner->StartRoutine(body());
    t.Frames(3);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_EQ(t.world.Routines().RunningCount(), 0u);
    EXPECT_THAT(calls.calls, ElementsAre("a.tick0", "a.tick1"));
}

TEST_F(RoutineTest, ARoutineMayStartAnother) {
    HookProbe* other = t.Create("Other")->AddComponent<HookProbe>();
    auto body = [&]() -> Routine {
        co_await NextFrame{};
        calls.Add("r.starting");
        other->StartRoutine(Ticker("started"));
        calls.Add("r.started");
        co_await NextFrame{};
        calls.Add("r.end");
    };
    owner->StartRoutine(body());
    t.Frames(2);
    EXPECT_THAT(calls.calls,
                ElementsAre("r.starting", "started.tick1", "r.started", "r.end", "started.tick2"));
}

TEST_F(RoutineTest, FramesAreFreedWhenTheWorldEndsWithRoutinesWaiting) {
    int live = 0;
    {
        TestWorld world;
        HookProbe* probe = world.Create("A")->AddComponent<HookProbe>();
        auto forever = [&]() -> Routine {
            FrameGuard guard(&live);
            for (;;) {
                co_await WaitSeconds{100};
            }
        };
        for (int i = 0; i < 3; ++i) {
            probe->StartRoutine(forever());
        }
        world.Frames(2);
        EXPECT_EQ(live, 3);
    }
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    RoutineHandle handle = owner->StartRoutine(Ticker("a"));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(liveFrames, 0);
    EXPECT_THAT(calls.calls, IsEmpty());
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "A routine of HookProbe on 'Owner' could not start"));
    // Also through an inactive parent.
    object->SetActive(true);
    GameObject* parent = t.Create("Parent");
    object->GetTransform()->SetParent(parent->GetTransform());
    parent->SetActive(false);
    EXPECT_FALSE(owner->StartRoutine(Ticker("b")).IsValid());
    EXPECT_EQ(t.log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(liveFrames, 0);
}

// A body run by hand, not started: its waits cannot suspend, so they are refused and it goes on.
TEST_F(RoutineTest, AWaitOutsideAStartedRoutineIsRefused) {
    auto body = [this]() -> Routine {
        co_await NextFrame{};
        co_await WaitSeconds{1};
        co_await NextFixedStep{};
        calls.Add("r.end");
    };
    Routine routine = body();
    Routine::Handle handle = routine.Release();
    handle.resume();
    EXPECT_TRUE(handle.done());
    handle.destroy();
    EXPECT_THAT(calls.calls, ElementsAre("r.end"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "NextFrame awaited outside a started routine"));
}

}  // namespace
}  // namespace isles
