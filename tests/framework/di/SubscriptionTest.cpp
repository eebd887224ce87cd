#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/di/InjectedMono.h"
#include "framework/di/MonoDI.h"
#include "tests/framework/LevelScene.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::LevelEntry;
using testing::LoadLevel;
using testing::TestWorld;

std::vector<std::string>* heard = nullptr;

struct Ping : ISignal {};
struct Pong : ISignal {};

// A Sub-marked handler, and one more subscribed from code in OnSyncStart.
class Listener : public InjectedMono {
public:
    static void Describe(ClassInfo<Listener>& c) {
        c.Base<InjectedMono>();
        c.Sub<&Listener::OnPing>("OnPing");
    }

    std::string tag = "late";
    SignalBus* Bus() const { return _signalBus; }

    void OnSyncStart() override { _signalBus->Sub<&Listener::OnPingFromCode>(this); }
    void OnPing(Ping) { heard->push_back(tag + ".OnPing"); }
    void OnPingFromCode(const Ping&) { heard->push_back(tag + ".FromCode"); }
};

// Handlers of a subclass come with those of its base.
class ChattyListener : public Listener {
public:
    static void Describe(ClassInfo<ChattyListener>& c) {
        c.Base<Listener>();
        c.Sub<&ChattyListener::OnPong>("OnPong");
    }
    void OnPong(Pong) { heard->push_back(tag + ".OnPong"); }
};

// Replaces the destruction step without calling the base one, so it is never unsubscribed.
class CarelessListener : public Listener {
public:
    static void Describe(ClassInfo<CarelessListener>& c) { c.Base<Listener>(); }
    void OnDestroy() override {}
};

// A marked handler that fails.
class FailingListener : public InjectedMono {
public:
    static void Describe(ClassInfo<FailingListener>& c) {
        c.Base<InjectedMono>();
        c.Sub<&FailingListener::OnPing>("OnPing");
    }
    void OnPing(Ping) { throw std::runtime_error("no target"); }
};

class SubscriptionTest : public ::testing::Test {
protected:
    void SetUp() override { heard = &calls; }
    void TearDown() override { heard = nullptr; }

    template <typename T = Listener>
    T* AddListener(Scene& scene, const std::string& tag) {
        auto* listener = scene.CreateObject(tag)->AddComponent<T>();
        listener->tag = tag;
        return listener;
    }

    std::vector<std::string> calls;
    TestWorld t;
};

TEST_F(SubscriptionTest, MarkedHandlersOfComponentsPresentAtLoadComeBeforeHandlersSubscribedFromCode) {
    Listener* a = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) {
        a = AddListener(scene, "A");
        AddListener<ChattyListener>(scene, "B");
    });
    t.Frames(1);
    a->Bus()->Fire(Ping{}).Fire(Pong{});
    EXPECT_THAT(calls, ElementsAre("A.OnPing", "B.OnPing", "A.FromCode", "B.FromCode", "B.OnPong"));
}

TEST_F(SubscriptionTest, AFailingMarkedHandlerIsLoggedByItsNameAndTheNextStillRuns) {
    Listener* b = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) {
        scene.CreateObject("A")->AddComponent<FailingListener>();
        b = AddListener(scene, "B");
    });
    t.Frames(1);
    b->Bus()->Fire(Ping{});
    EXPECT_THAT(calls, ElementsAre("B.OnPing", "B.FromCode"));
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error, "Signal handler FailingListener.OnPing(Ping) failed: no target"));
}

TEST_F(SubscriptionTest, ADestroyedComponentsMarkedHandlersAreRemovedAndItsCodeHandlerIsNoLongerCalled) {
    Listener* a = nullptr;
    Listener* b = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) {
        a = AddListener(scene, "A");
        b = AddListener(scene, "B");
    });
    t.Frames(1);
    SignalBus* bus = b->Bus();
    Destroy(a->GetGameObject());
    t.Frames(1);
    // A's marked handler is gone; the one it subscribed from code stays in the bus, but the bus
    // does not call into a destroyed component.
    EXPECT_EQ(bus->GetList(typeid(Ping)).size(), 3u);
    bus->Fire(Ping{});
    EXPECT_THAT(calls, ElementsAre("B.OnPing", "B.FromCode"));
}

TEST_F(SubscriptionTest, AComponentThatSkipsTheBaseDestructionStepIsNoLongerCalledOnceDestroyed) {
    CarelessListener* careless = nullptr;
    Listener* b = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) {
        careless = AddListener<CarelessListener>(scene, "A");
        b = AddListener(scene, "B");
    });
    t.Frames(1);
    SignalBus* bus = b->Bus();
    Destroy(careless->GetGameObject());
    t.Frames(1);
    EXPECT_EQ(bus->GetList(typeid(Ping)).size(), 4u);
    bus->Fire(Ping{});
    EXPECT_THAT(calls, ElementsAre("B.OnPing", "B.FromCode"));
}

TEST_F(SubscriptionTest, ANewSceneStartsWithAnEmptyBus) {
    Listener* first = nullptr;
    Listener* second = nullptr;
    t.world.Scenes().SetBuildList(
        {LevelEntry("One", [&](Scene& scene, GameObject&) { first = AddListener(scene, "A"); }),
         LevelEntry("Two", [&](Scene& scene, GameObject&) { second = AddListener(scene, "B"); })});
    t.world.Scenes().LoadSceneNow(0);
    t.Frames(1);
    ASSERT_EQ(first->Bus()->GetList(typeid(Ping)).size(), 2u);
    t.world.Scenes().LoadScene(1);
    t.Frames(1);
    ASSERT_NE(second->Bus(), nullptr);
    EXPECT_EQ(second->Bus()->GetList(typeid(Ping)).size(), 2u);
    second->Bus()->Fire(Ping{});
    EXPECT_THAT(calls, ElementsAre("B.OnPing", "B.FromCode"));
}

TEST_F(SubscriptionTest, ClearAllDropsEverySubscription) {
    Listener* a = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) { a = AddListener<ChattyListener>(scene, "A"); });
    t.Frames(1);
    MonoDI::Instance()->ClearAll();
    a->Bus()->Fire(Ping{}).Fire(Pong{});
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace isles
