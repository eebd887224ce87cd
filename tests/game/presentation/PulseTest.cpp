#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/GameClasses.h"
#include "game/presentation/Pulse.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

// A pulse of the default shape (a swell to 1.08 times in 0.6 s and back in as long) on an object
// of scale 2: it keeps swelling while enabled and is back at its own scale the moment it stops.
TEST(PulseTest, SwellsToItsPeakAndBackOverAndOverAndStopsAtItsOwnScale) {
    RegisterGameClasses();
    testing::TestWorld t;
    GameObject* title = t.Create("Title");
    title->GetTransform()->SetLocalScale({2, 2, 2});
    title->AddComponent<Pulse>();
    struct Sample {
        float seconds;
        float scale;
    };
    float at = 0.0f;
    for (const Sample s : {Sample{0.6f, 2.16f}, {1.2f, 2.0f}, {1.8f, 2.16f}, {2.4f, 2.0f}, {3.0f, 2.16f}}) {
        t.Seconds(s.seconds - at);
        at = s.seconds;
        EXPECT_NEAR(title->GetTransform()->LocalScale().y, s.scale, 0.01f) << s.seconds;
    }
    t.Seconds(0.3f);
    title->SetActive(false);
    EXPECT_EQ(title->GetTransform()->LocalScale(), Vec3(2, 2, 2));
    title->SetActive(true);
    t.Seconds(0.6f);
    EXPECT_NEAR(title->GetTransform()->LocalScale().x, 2.16f, 0.01f) << "swells again once shown";
}

}  // namespace
}  // namespace isles
