#include <gtest/gtest.h>

#include "tests/support/HookProbe.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::HookProbe;
using testing::TestWorld;

struct ClockCase {
    const char* name;
    float frameSeconds;
    float timeScale;
    int frames;
};

TEST(TimeTest, FramesAdvanceScaledAndUnscaledClocks) {
    const std::vector<ClockCase> cases = {
        {"normal", 0.1f, 1.0f, 3},
        {"slow motion", 0.1f, 0.25f, 4},
        {"paused", 0.05f, 0.0f, 5},
        {"fast", 1.0f / 60.0f, 3.0f, 6},
    };
    for (const ClockCase& c : cases) {
        TestWorld t;
        Time& time = t.world.GetTime();
        time.timeScale = c.timeScale;
        t.world.StepFrames(c.frames, c.frameSeconds);
        EXPECT_FLOAT_EQ(time.deltaTime, c.frameSeconds * c.timeScale) << c.name;
        EXPECT_FLOAT_EQ(time.unscaledDeltaTime, c.frameSeconds) << c.name;
        EXPECT_NEAR(time.time, c.frames * c.frameSeconds * c.timeScale, 1e-6) << c.name;
        EXPECT_NEAR(time.unscaledTime, c.frames * c.frameSeconds, 1e-6) << c.name;
        EXPECT_EQ(time.frameCount, c.frames) << c.name;
    }
}

TEST(TimeTest, ComponentsSeeTheCurrentFramesClock) {
    TestWorld t;
    std::vector<float> deltas;
    std::vector<long long> frames;
    std::vector<bool> fixedFlags;
    std::vector<double> fixedTimes;
    HookProbe* probe = t.Create("A")->AddComponent<HookProbe>();
    probe->On("Update", [&](HookProbe& self) {
        const Time& time = self.GetWorld().GetTime();
        deltas.push_back(time.deltaTime);
        frames.push_back(time.frameCount);
        fixedFlags.push_back(time.inFixedStep);
    });
    probe->On("FixedUpdate", [&](HookProbe& self) {
        const Time& time = self.GetWorld().GetTime();
        fixedFlags.push_back(time.inFixedStep);
        fixedTimes.push_back(time.fixedTime);
    });
    t.world.Step(0.04f);
    t.world.GetTime().timeScale = 0.5f;
    t.world.Step(0.04f);
    EXPECT_EQ(deltas, (std::vector<float>{0.04f, 0.02f}));
    EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
    // Two steps in the first frame, one in the second; Update never sees the step flag.
    EXPECT_EQ(fixedFlags, (std::vector<bool>{true, true, false, true, false}));
    ASSERT_EQ(fixedTimes.size(), 3u);
    EXPECT_NEAR(fixedTimes[0], 0.02, 1e-6);
    EXPECT_NEAR(fixedTimes[1], 0.04, 1e-6);
    EXPECT_NEAR(fixedTimes[2], 0.06, 1e-6);
    EXPECT_FALSE(t.world.GetTime().inFixedStep);
}

}  // namespace
}  // namespace isles
