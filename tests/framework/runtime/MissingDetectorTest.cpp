#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/runtime/MissingDetector.h"
#include "framework/runtime/TimeService.h"
#include "framework/savable/SavableAPI.h"
#include "tests/framework/runtime/ManualClock.h"
#include "tests/framework/savable/MemoryFile.h"

namespace isles {
namespace {

using namespace std::chrono_literals;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using testing::ManualClock;

constexpr std::uint16_t kId = 7;
const DateTime kStart = DateTime::FromDate(std::chrono::year{2024} / 5 / 17, 9h + 30min);

// Records every gap it is told, under its tag, and runs an optional action while told.
struct Handler : IMissingHandler {
    Handler(std::string tag_, std::vector<std::string>* told_) : tag(std::move(tag_)), told(told_) {}
    void OnMissing(double secondMissing) override {
        told->push_back(tag);
        gaps.push_back(secondMissing);
        if (during) {
            during();
        }
    }
    std::string tag;
    std::vector<std::string>* told;
    std::vector<double> gaps;
    std::function<void()> during;
};

class MissingDetectorTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }

    std::unique_ptr<MissingDetector> Make() {
        return std::make_unique<MissingDetector>(store, service, kId, clock);
    }
    Handler MakeHandler(std::string tag) { return Handler(std::move(tag), &told); }

    LogCapture log;
    SavableAPI store{SavableContext{"save.bin"}, std::make_shared<testing::MemoryFile>()};
    TimeService service;
    ManualClock clock{kStart};
    std::vector<std::string> told;
};

TEST_F(MissingDetectorTest, TheFirstFrameOnAFreshStoreKeepsNowAndTellsNoOne) {
    auto detector = Make();
    Handler handler = MakeHandler("a");
    detector->Register(&handler);
    service.UpdateFromMono(0.016f);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(store.GetLong(kId, 0), kStart.Ticks());
    // Every frame stores its moment, so the store keeps changing while the detector runs.
    std::uint64_t saves = store.SavedTimes();
    clock.Advance(16ms);
    service.UpdateFromMono(0.016f);
    EXPECT_EQ(store.SavedTimes(), saves + 1);
    EXPECT_EQ(store.GetLong(kId, 0), (kStart + 16ms).Ticks());
}

TEST_F(MissingDetectorTest, APauseIsReportedOnceToEveryHandlerOnTheFrameAfterIt) {
    auto detector = Make();
    Handler a = MakeHandler("a");
    Handler b = MakeHandler("b");
    detector->Register(&a);
    detector->Register(&b);
    detector->Register(&a);
    service.UpdateFromMono(0.016f);
    clock.Advance(5s);
    service.UpdateFromMono(0.016f);
    EXPECT_THAT(told, ElementsAre("a", "b", "a"));
    EXPECT_THAT(b.gaps, ElementsAre(DoubleNear(5.0, 1e-9)));
    told.clear();
    clock.Advance(16ms);
    service.UpdateFromMono(0.016f);
    EXPECT_TRUE(told.empty());
}

TEST_F(MissingDetectorTest, OnlyGapsOfMoreThanASecondAreReported) {
    struct Case {
        DateTime::Duration gap;
        bool reported;
    };
    const Case cases[] = {
        {1s, false},    {1s + DateTime::Duration(1), true},
        {999ms, false}, {-10s, false},  // the clock was set back
        {3h, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap.count());
        told.clear();
        MissingDetector detector(store, service, kId, clock);
        Handler handler = MakeHandler("a");
        detector.Register(&handler);
        detector.OnUpdate(0.0f);
        clock.Advance(c.gap);
        detector.OnUpdate(0.0f);
        EXPECT_EQ(told.size(), c.reported ? 1u : 0u);
        // Whatever the gap, the frame's moment is kept for the next one.
        EXPECT_EQ(store.GetLong(kId, 0), clock.now.Ticks());
    }
}

TEST_F(MissingDetectorTest, TheFirstFrameOfARunReportsHowLongTheGameWasClosed) {
    store.SaveLong(kId, kStart.Ticks());
    clock.Advance(26h);
    auto detector = Make();
    Handler handler = MakeHandler("a");
    detector->Register(&handler);
    service.UpdateFromMono(0.016f);
    EXPECT_THAT(handler.gaps, ElementsAre(DoubleNear(26 * 3600.0, 1e-6)));
}

TEST_F(MissingDetectorTest, AHandlerLeavingWhileToldMakesTheWalkSkipTheNextOne) {
    auto detector = Make();
    Handler a = MakeHandler("a");
    Handler b = MakeHandler("b");
    Handler c = MakeHandler("c");
    a.during = [&] { detector->UnRegister(&a); };
    detector->Register(&a);
    detector->Register(&b);
    detector->Register(&c);
    detector->FireMissingEvent(2.0);
    EXPECT_THAT(told, ElementsAre("a", "c"));
    told.clear();
    detector->FireMissingEvent(2.0);
    EXPECT_THAT(told, ElementsAre("b", "c"));
}

TEST_F(MissingDetectorTest, UnRegisterRemovesTheFirstRegistrationOnly) {
    auto detector = Make();
    Handler a = MakeHandler("a");
    Handler b = MakeHandler("b");
    detector->Register(&a);
    detector->Register(&b);
    detector->Register(&a);
    Handler never = MakeHandler("never");
    detector->UnRegister(&a);
    detector->UnRegister(&never);
    detector->FireMissingEvent(2.0);
    EXPECT_THAT(told, ElementsAre("b", "a"));
}

TEST_F(MissingDetectorTest, ADestroyedDetectorIsNoLongerTicked) {
    auto detector = Make();
    service.UpdateFromMono(0.016f);
    EXPECT_EQ(clock.reads, 1);
    detector.reset();
    service.UpdateFromMono(0.016f);
    EXPECT_EQ(clock.reads, 1);
}

TEST_F(MissingDetectorTest, ADamagedStoredMomentIsLoggedReadAsNowAndReplaced) {
    store.SaveLong(kId, -5);
    auto detector = Make();
    Handler handler = MakeHandler("a");
    detector->Register(&handler);
    service.UpdateFromMono(0.016f);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "long id 7"));
    EXPECT_EQ(store.GetLong(kId, 0), kStart.Ticks());
}

TEST_F(MissingDetectorTest, RegisteringNoHandlerIsLoggedAndIgnored) {
    auto detector = Make();
    detector->Register(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    detector->FireMissingEvent(2.0);
}

}  // namespace
}  // namespace isles
