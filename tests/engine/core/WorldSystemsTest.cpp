#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

struct CountingSystem : WorldSystem {
    void FrameStep(World&) override { ++frames; }
    int frames = 0;
};

template <int N>
struct Numbered : CountingSystem {};

// Adds systems from inside its own step, as a component created by a system's callback does.
struct SpawningSystem : WorldSystem {
    void FrameStep(World& world) override {
        world.GetOrAddSystem<Numbered<1>>();
        world.GetOrAddSystem<Numbered<2>>();
        world.GetOrAddSystem<Numbered<3>>();
        world.GetOrAddSystem<Numbered<4>>();
        world.GetOrAddSystem<Numbered<5>>();
    }
};

TEST(WorldSystemsTest, SystemAddedDuringAWalkJoinsFromTheNextFrame) {
    TestWorld t;
    t.world.AddSystem(std::make_unique<SpawningSystem>());
    t.Frames(1);
    auto* added = t.world.GetSystem<Numbered<5>>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->frames, 0);
    t.Frames(2);
    EXPECT_EQ(added->frames, 2);
    EXPECT_EQ(&t.world.GetOrAddSystem<Numbered<5>>(), added) << "get-or-add finds the one already there";
}

}  // namespace
}  // namespace isles
