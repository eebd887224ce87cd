#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>* calls = nullptr;

class NamedSystem : public WorldSystem {
public:
    NamedSystem(std::string name, int order) : _name(std::move(name)), _order(order) {}
    int Order() const override { return _order; }
    void FrameStep(World& world) override {
        calls->push_back(_name + std::to_string(world.GetTime().frameCount));
        OnFrameStep(world);
    }
    virtual void OnFrameStep(World&) {}

private:
    std::string _name;
    int _order;
};

class LateSystem final : public NamedSystem {
public:
    LateSystem() : NamedSystem("Late", -5) {}
};

// Adds LateSystem the first time it runs, as engine pieces that install themselves on first use
// may do from inside another system's step.
class InstallingSystem final : public NamedSystem {
public:
    InstallingSystem() : NamedSystem("Installer", 0) {}
    void OnFrameStep(World& world) override {
        if (!world.GetSystem<LateSystem>()) {
            world.AddSystem(std::make_unique<LateSystem>());
            found = world.GetSystem<LateSystem>() != nullptr;
        }
    }
    bool found = false;
};

class OtherSystem final : public NamedSystem {
public:
    explicit OtherSystem(int order) : NamedSystem("Other", order) {}
};

TEST(WorldAddSystemDuringFrameTest, ASystemAddedDuringAFrameJoinsWhenTheFrameEnds) {
    std::vector<std::string> recorded;
    calls = &recorded;
    testing::TestWorld test;
    auto* installer = test.world.AddSystem(std::make_unique<InstallingSystem>());
    test.world.AddSystem(std::make_unique<OtherSystem>(10));
    test.world.AddSystem(std::make_unique<NamedSystem>("Last", 20));
    test.Frames(2);
    calls = nullptr;
    EXPECT_TRUE(installer->found);
    EXPECT_THAT(recorded,
                ElementsAre("Installer1", "Other1", "Last1", "Late2", "Installer2", "Other2", "Last2"));
}

}  // namespace
}  // namespace isles
