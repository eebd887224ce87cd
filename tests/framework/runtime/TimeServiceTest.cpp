#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/runtime/TimeService.h"
#include "framework/runtime/TimeServiceMono.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

struct Updater : IUpdater {
    Updater(std::string tag_, std::vector<std::string>* calls_) : tag(std::move(tag_)), calls(calls_) {}
    std::string tag;
    std::vector<std::string>* calls;
    std::function<void()> during;
    float lastDelta = 0.0f;
    void OnUpdate(float deltaTime) override {
        lastDelta = deltaTime;
        calls->push_back(tag);
        if (during) {
            during();
        }
    }
};

class TimeServiceTest : public ::testing::Test {
protected:
    Updater Make(std::string tag) { return Updater(std::move(tag), &calls); }
    TimeService service;
    std::vector<std::string> calls;
};

TEST_F(TimeServiceTest, UpdatersRunInRegistrationOrderOncePerRegistration) {
    Updater a = Make("a");
    Updater b = Make("b");
    service.Register(&a);
    service.Register(&b);
    service.Register(&a);
    service.UpdateFromMono(0.1f);
    EXPECT_THAT(calls, ElementsAre("a", "b", "a"));
    calls.clear();
    service.UnRegister(&a);
    service.UnRegister(&a);
    service.UnRegister(&a);
    service.UpdateFromMono(0.1f);
    EXPECT_THAT(calls, ElementsAre("b"));
}

TEST_F(TimeServiceTest, AnUpdaterRegisteredDuringAPassRunsInThatPass) {
    Updater a = Make("a");
    Updater b = Make("b");
    a.during = [&] {
        if (calls.size() == 1) {
            service.Register(&b);
        }
    };
    service.Register(&a);
    service.UpdateFromMono(0.1f);
    EXPECT_THAT(calls, ElementsAre("a", "b"));
}

TEST_F(TimeServiceTest, RemovingTheCurrentUpdaterDuringAPassSkipsTheOneThatMovesUp) {
    Updater a = Make("a");
    Updater b = Make("b");
    Updater c = Make("c");
    a.during = [&] { service.UnRegister(&a); };
    service.Register(&a);
    service.Register(&b);
    service.Register(&c);
    service.UpdateFromMono(0.1f);
    EXPECT_THAT(calls, ElementsAre("a", "c"));
}

TEST(TimeServiceMonoTest, TicksItsUpdatersEachFrameWithTheScaledFrameTime) {
    testing::TestWorld t;
    auto* mono = t.Create("System")->AddComponent<TimeServiceMono>();
    std::vector<std::string> calls;
    Updater updater("u", &calls);
    mono->Register(&updater);
    t.world.GetTime().timeScale = 0.5f;
    t.Frames(3);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_THAT(updater.lastDelta, FloatEq(0.5f / 60.0f));
    mono->UnRegister(&updater);
    t.Frames(1);
    EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace isles
