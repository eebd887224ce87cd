#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::CallRecorder;
using ::testing::ElementsAre;
using testing::TestWorld;

TEST(WorldTest, TheCurrentWorldIsTheNewestAlive) {
    TestWorld outer;
    EXPECT_EQ(World::Current(), &outer.world);
    {
        TestWorld inner;
        EXPECT_EQ(World::Current(), &inner.world);
    }
    EXPECT_EQ(World::Current(), &outer.world);
}

// Worlds need not end in the order they began; the current one must never be a world that ended.
TEST(WorldTest, TheCurrentWorldSurvivesWorldsEndingOutOfOrder) {
    World* before = World::Current();
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    auto c = std::make_unique<World>();
    World* aAddress = a.get();
    b.reset();
    EXPECT_EQ(World::Current(), c.get());
    a.reset();
    EXPECT_EQ(World::Current(), c.get());
    c.reset();
    EXPECT_EQ(World::Current(), before);
    EXPECT_NE(World::Current(), aAddress);
}

class OrderedSystem : public WorldSystem {
public:
    OrderedSystem(CallRecorder& calls, std::string name, int order)
        : _calls(calls), _name(std::move(name)), _order(order) {}
    int Order() const override { return _order; }
    void FrameStep(World&) override { _calls.Add(_name + ".FrameStep"); }

private:
    CallRecorder& _calls;
    std::string _name;
    int _order;
};

class OtherSystem : public WorldSystem {};

TEST(WorldTest, SystemsRunByOrderAndAreFoundByClass) {
    CallRecorder calls;
    TestWorld t;
    t.world.AddSystem(std::make_unique<OrderedSystem>(calls, "late", 10));
    auto* early = t.world.AddSystem(std::make_unique<OrderedSystem>(calls, "early", -5));
    t.world.AddSystem(std::make_unique<OrderedSystem>(calls, "middle", 0));
    t.world.AddSystem(std::make_unique<OrderedSystem>(calls, "middle2", 0));
    t.Frames(1);
    EXPECT_THAT(calls.calls,
                ElementsAre("early.FrameStep", "middle.FrameStep", "middle2.FrameStep", "late.FrameStep"));
    EXPECT_EQ(t.world.GetSystem<OrderedSystem>(), early);
    EXPECT_EQ(t.world.GetSystem<OtherSystem>(), nullptr);
}

}  // namespace
}  // namespace isles
