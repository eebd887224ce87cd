#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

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
    void FrameStep(World& world) override {
        _calls.Add(_name + ".FrameStep" + std::to_string(world.GetTime().frameCount));
        OnFrameStep(world);
    }
    virtual void OnFrameStep(World&) {}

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
    EXPECT_THAT(calls.calls, ElementsAre("early.FrameStep1", "middle.FrameStep1", "middle2.FrameStep1",
                                         "late.FrameStep1"));
    EXPECT_EQ(t.world.GetSystem<OrderedSystem>(), early);
    EXPECT_EQ(t.world.GetSystem<OtherSystem>(), nullptr);
}

// A system added while the systems step (an engine piece installing itself on first use, from
// inside another system's step) is found at once and joins, in its order, from the next frame.
class LateSystem final : public OrderedSystem {
public:
    explicit LateSystem(CallRecorder& calls) : OrderedSystem(calls, "late", -5) {}
};

class InstallingSystem final : public OrderedSystem {
public:
    explicit InstallingSystem(CallRecorder& calls) : OrderedSystem(calls, "installer", 0), _calls(calls) {}
    void OnFrameStep(World& world) override {
        if (!world.GetSystem<LateSystem>()) {
            world.AddSystem(std::make_unique<LateSystem>(_calls));
            found = world.GetSystem<LateSystem>() != nullptr;
        }
    }
    bool found = false;

private:
    CallRecorder& _calls;
};

TEST(WorldTest, ASystemAddedDuringAFrameJoinsInItsOrderFromTheNextFrame) {
    CallRecorder calls;
    TestWorld t;
    auto* installer = t.world.AddSystem(std::make_unique<InstallingSystem>(calls));
    t.world.AddSystem(std::make_unique<OrderedSystem>(calls, "other", 10));
    t.world.AddSystem(std::make_unique<OrderedSystem>(calls, "last", 20));
    t.Frames(2);
    EXPECT_TRUE(installer->found);
    EXPECT_THAT(calls.calls,
                ElementsAre("installer.FrameStep1", "other.FrameStep1", "last.FrameStep1", "late.FrameStep2",
                            "installer.FrameStep2", "other.FrameStep2", "last.FrameStep2"));
}

struct CountingSystem : WorldSystem {
    void FrameStep(World&) override { ++frames; }
    int frames = 0;
};

template <int N>
struct Numbered : CountingSystem {};

// Adds several systems from inside its own step, as a component created by a system's callback
// does, so that the list of systems grows while it is walked.
struct SpawningSystem : WorldSystem {
    void FrameStep(World& world) override {
        world.GetOrAddSystem<Numbered<1>>();
        world.GetOrAddSystem<Numbered<2>>();
        world.GetOrAddSystem<Numbered<3>>();
        world.GetOrAddSystem<Numbered<4>>();
        world.GetOrAddSystem<Numbered<5>>();
    }
};

TEST(WorldTest, SystemsAddedDuringAWalkJoinFromTheNextFrame) {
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
