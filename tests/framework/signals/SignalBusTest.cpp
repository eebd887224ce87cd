#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/SignalBus.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

}  // namespace

// Defined in SameNamedListener.cpp, whose record and listener types are named as this file's.
void SubscribeSameNamedListener(SignalBus& bus, std::vector<std::string>& calls);
void FireSameNamedPing(SignalBus& bus);

namespace {

struct Ping : ISignal {
    int value = 0;
    Ping() = default;
    explicit Ping(int value_) : value(value_) {}
};

struct LoudPing : Ping {
    LoudPing() = default;
};

// A plain listener (not an engine Object) that records what it receives.
struct Listener {
    std::string tag;
    std::vector<std::string>* calls;
    void OnPing(Ping ping) {
        calls->push_back(tag + ":" + std::to_string(ping.value));
        // Changes only this handler's copy.
        ping.value = -1;
    }
    void OnPingByReference(const Ping& ping) { calls->push_back(tag + "&" + std::to_string(ping.value)); }
    void OnLoudPing(LoudPing) { calls->push_back(tag + ":loud"); }
    void Fail(Ping) { throw std::runtime_error("broken " + tag); }
};

class SignalBusTest : public ::testing::Test {
protected:
    Listener Make(std::string tag) { return Listener{std::move(tag), &calls}; }
    SignalBus bus;
    std::vector<std::string> calls;
    LogCapture log;
};

TEST_F(SignalBusTest, HandlersRunInSubscriptionOrderEachWithItsOwnCopy) {
    Listener a = Make("a");
    Listener b = Make("b");
    Listener c = Make("c");
    bus.Sub<&Listener::OnPing>(&a).Sub<&Listener::OnPingByReference>(&b).Sub<&Listener::OnPing>(&c);
    Ping ping(7);
    bus.Fire(ping).Fire(Ping(8));
    EXPECT_THAT(calls, ElementsAre("a:7", "b&7", "c:7", "a:8", "b&8", "c:8"));
    EXPECT_EQ(ping.value, 7);
}

// Changes the record its firer holds, as a handler with a way back to the firer can.
struct SourceChanger {
    Ping* source;
    void OnPing(Ping) { source->value = 99; }
};

TEST_F(SignalBusTest, EveryHandlerGetsTheRecordAsItWasFired) {
    Ping ping(7);
    SourceChanger changer{&ping};
    Listener byValue = Make("v");
    Listener byReference = Make("r");
    bus.Sub<&SourceChanger::OnPing>(&changer)
        .Sub<&Listener::OnPing>(&byValue)
        .Sub<&Listener::OnPingByReference>(&byReference);
    bus.Fire(ping);
    EXPECT_THAT(calls, ElementsAre("v:7", "r&7"));
}

TEST_F(SignalBusTest, SameNamedTypesOfUnnamedNamespacesInTwoFilesStayApart) {
    Listener here = Make("here");
    bus.Sub<&Listener::OnPing>(&here);
    SubscribeSameNamedListener(bus, calls);
    bus.Fire(Ping(1));
    FireSameNamedPing(bus);
    EXPECT_THAT(calls, ElementsAre("here:1", "there"));
}

TEST_F(SignalBusTest, DispatchIsByExactTypeOnly) {
    Listener a = Make("a");
    bus.Sub<&Listener::OnPing>(&a);
    bus.Fire(LoudPing{});
    EXPECT_TRUE(calls.empty());
    bus.Sub<&Listener::OnLoudPing>(&a);
    bus.Fire(LoudPing{});
    EXPECT_THAT(calls, ElementsAre("a:loud"));
}

TEST_F(SignalBusTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Listener a = Make("a");
    Listener bad = Make("bad");
    Listener c = Make("c");
    bus.Sub<&Listener::OnPing>(&a).Sub<&Listener::Fail>(&bad).Sub<&Listener::OnPing>(&c);
    bus.Fire(Ping(1));
    EXPECT_THAT(calls, ElementsAre("a:1", "c:1"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    std::string error = log.Texts(LogLevel::Error)[0];
    EXPECT_THAT(error, ::testing::HasSubstr("Listener"));
    EXPECT_THAT(error, ::testing::HasSubstr("Ping"));
    EXPECT_THAT(error, ::testing::HasSubstr("broken bad"));
}

TEST_F(SignalBusTest, DuplicateSubscriptionsRunTwiceAndOneUnSubRemovesBoth) {
    Listener a = Make("a");
    Listener b = Make("b");
    bus.Sub<&Listener::OnPing>(&a).Sub<&Listener::OnPing>(&b).Sub<&Listener::OnPing>(&a);
    bus.Fire(Ping(1));
    EXPECT_THAT(calls, ElementsAre("a:1", "b:1", "a:1"));
    calls.clear();
    bus.UnSub(typeid(Ping), ObjectIdentity(&a), IdentityOf(&Listener::OnPing));
    // Neither another method of the same object nor something never subscribed is touched.
    bus.UnSub(typeid(Ping), ObjectIdentity(&b), IdentityOf(&Listener::OnPingByReference));
    bus.UnSub(typeid(LoudPing), ObjectIdentity(&b), IdentityOf(&Listener::OnLoudPing));
    bus.Fire(Ping(2));
    EXPECT_THAT(calls, ElementsAre("b:2"));
    EXPECT_EQ(bus.GetList(typeid(Ping)).size(), 1u);
}

TEST_F(SignalBusTest, ClearDropsEveryHandlerOfEveryType) {
    Listener a = Make("a");
    bus.Sub<&Listener::OnPing>(&a).Sub<&Listener::OnLoudPing>(&a);
    bus.Clear();
    bus.Fire(Ping(1)).Fire(LoudPing{});
    EXPECT_TRUE(calls.empty());
    bus.Sub<&Listener::OnPing>(&a);
    bus.Dispose();
    bus.Fire(Ping(1));
    EXPECT_TRUE(calls.empty());
}

// Handlers that change the bus while it is walking the list they were called from.
struct Meddler {
    SignalBus* bus;
    Listener* other;
    std::vector<std::string>* calls;
    int depth = 0;
    void SubscribeMore(Ping) {
        calls->push_back("meddler");
        // Enough to make the list reallocate under the walk.
        for (int i = 0; i < 64; ++i) {
            bus->Sub<&Listener::OnPing>(other);
        }
    }
    void UnsubscribeAll(Ping) {
        calls->push_back("meddler");
        bus->UnSub(typeid(Ping), ObjectIdentity(this), IdentityOf(&Meddler::UnsubscribeAll));
        bus->UnSub(typeid(Ping), ObjectIdentity(other), IdentityOf(&Listener::OnPing));
    }
    void ClearBus(Ping) {
        calls->push_back("meddler");
        bus->Clear();
    }
    void FireNested(Ping ping) {
        calls->push_back("nested" + std::to_string(ping.value));
        if (ping.value < 2) {
            bus->Fire(Ping(ping.value + 1));
        }
    }
};

TEST_F(SignalBusTest, ChangingTheListDuringAFireIsSafe) {
    Listener a = Make("a");
    Meddler meddler{&bus, &a, &calls};
    bus.Sub<&Meddler::SubscribeMore>(&meddler);
    bus.Fire(Ping(1));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "meddler");
    EXPECT_EQ(bus.GetList(typeid(Ping)).size(), 1u + 64u);

    bus.Clear();
    calls.clear();
    bus.Sub<&Meddler::UnsubscribeAll>(&meddler).Sub<&Listener::OnPing>(&a).Sub<&Listener::OnPing>(&a);
    bus.Fire(Ping(1));
    EXPECT_THAT(calls, ElementsAre("meddler"));
    EXPECT_TRUE(bus.GetList(typeid(Ping)).empty());

    calls.clear();
    bus.Sub<&Meddler::ClearBus>(&meddler).Sub<&Listener::OnPing>(&a);
    bus.Fire(Ping(1));
    EXPECT_THAT(calls, ElementsAre("meddler"));
}

TEST_F(SignalBusTest, NestedFiresRunToCompletionAndWalkTheListFromItsStart) {
    Listener a = Make("a");
    Meddler meddler{&bus, &a, &calls};
    bus.Sub<&Meddler::FireNested>(&meddler).Sub<&Listener::OnPing>(&a);
    bus.Fire(Ping(0));
    EXPECT_THAT(calls, ElementsAre("nested0", "nested1", "nested2", "a:2", "a:1", "a:0"));
}

// A listener that is an engine component, so the bus can tell when it is gone.
class PingedComponent : public Component {
public:
    static void Describe(ClassInfo<PingedComponent>& c) {
        c.Base<Component>();
        c.Sub<&PingedComponent::OnPing>("OnPing");
    }
    int* received = nullptr;
    void OnPing(Ping) { ++*received; }
};

TEST_F(SignalBusTest, AHandlerWhoseObjectWasDestroyedIsSkipped) {
    TestWorld t;
    GameObject* object = t.Create("Listener");
    auto* listener = object->AddComponent<PingedComponent>();
    int received = 0;
    listener->received = &received;
    bus.Sub<&PingedComponent::OnPing>(listener);
    bus.Fire(Ping(1));
    EXPECT_EQ(received, 1);
    // The object is marked now and gone at the end of the frame; only then does the bus skip it.
    Destroy(object);
    bus.Fire(Ping(2));
    EXPECT_EQ(received, 2);
    t.Frames(1);
    bus.Fire(Ping(3));
    EXPECT_EQ(received, 2);
    EXPECT_EQ(bus.GetList(typeid(Ping)).size(), 1u);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(SignalBusTest, ARegisteredHandlerIsSubscribedOnlyToItsOwnRecordType) {
    TestWorld t;
    auto* listener = t.Create("Listener")->AddComponent<PingedComponent>();
    int received = 0;
    listener->received = &received;
    const HandlerInfo& onPing = listener->Class().Handlers()[0];
    bus.Sub(typeid(LoudPing), *listener, onPing).Sub(typeid(Ping), *listener, onPing);
    bus.Fire(LoudPing{}).Fire(Ping(1));
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error, "PingedComponent.OnPing takes Ping, so it cannot handle LoudPing"));
    bus.UnSub(typeid(Ping), ObjectIdentity(listener), onPing.identity);
    bus.Fire(Ping(2));
    EXPECT_EQ(received, 1);
}

// Used by one test only, so that the fire there is the type's first in the process.
struct FirstFired : ISignal {};
struct FirstFiredListener {
    std::vector<std::string>* calls;
    void OnFirstFired(FirstFired) { calls->push_back("first"); }
};

TEST_F(SignalBusTest, ATypeFiredBeforeItHasHandlersReachesThoseSubscribedLater) {
    bus.Fire(FirstFired{});
    EXPECT_TRUE(bus.GetList(typeid(FirstFired)).empty());
    FirstFiredListener listener{&calls};
    bus.Sub<&FirstFiredListener::OnFirstFired>(&listener);
    bus.Fire(FirstFired{});
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST_F(SignalBusTest, ASubscriptionWithoutAnObjectIsNeverCalled) {
    bus.Sub<&Listener::OnPing>(static_cast<Listener*>(nullptr));
    bus.Sub<&PingedComponent::OnPing>(static_cast<PingedComponent*>(nullptr));
    bus.Fire(Ping(1));
    EXPECT_EQ(bus.GetList(typeid(Ping)).size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SignalBusTest, TheObserverHearsEveryFireWithTheRecordsFields) {
    std::vector<std::string> heard;
    SignalBus::SetObserver([&](std::string_view type, const nlohmann::json& fields) {
        heard.push_back(std::string(type) + " " + fields.dump());
    });
    bus.Fire(FinishSignal(true, 1000, false)).Fire(Ping(3));
    SignalBus::SetObserver({});
    bus.Fire(Ping(4));
    EXPECT_THAT(heard, ElementsAre(R"(FinishSignal {"AmountOfPoints":1000,"IsWin":true,"ShowPoints":false})",
                                   "Ping {}"));
}

}  // namespace
}  // namespace isles
