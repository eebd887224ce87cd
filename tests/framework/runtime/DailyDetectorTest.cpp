#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "framework/runtime/DailyDetector.h"
#include "framework/savable/SavableAPI.h"
#include "tests/framework/savable/MemoryFile.h"

namespace isles {
namespace {

using namespace std::chrono_literals;

constexpr std::uint16_t kId = 3;
const DateTime kMorning = DateTime::FromDate(std::chrono::year{2023} / 12 / 31, 8h);

class DailyDetectorTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }

    LogCapture log;
    SavableAPI store{SavableContext{"save.bin"}, std::make_shared<testing::MemoryFile>()};
    DailyDetector detector{store, kId};
};

TEST_F(DailyDetectorTest, AFreshIdCountsFromNow) {
    EXPECT_EQ(detector.GetCurrentDay(kMorning), 0);
    EXPECT_EQ(store.GetLong(kId, 0), kMorning.Ticks());
    EXPECT_EQ(detector.GetCurrentDay(kMorning + 48h), 2);
}

TEST_F(DailyDetectorTest, DaysAreRoundedToTheNearestAndHalvesToTheEvenDay) {
    struct Case {
        DateTime::Duration after;
        int days;
    };
    const Case cases[] = {
        {0h, 0},
        {12h, 0},
        {13h, 1},
        {24h, 1},
        {36h, 2},
        {60h, 2},
        {84h, 4},
        {-12h, 0},
        {-36h, -2},
        {-60h, -2},
        {24h * 365 * 3, 1095},
        // Within single precision of a half day: rounded as the half it becomes.
        {12h + DateTime::Duration(100), 0},
    };
    detector.SetCurrentDay(kMorning);
    for (const Case& c : cases) {
        EXPECT_EQ(detector.GetCurrentDay(kMorning + c.after), c.days)
            << std::chrono::duration<double, std::ratio<3600>>(c.after).count() << " hours";
    }
}

TEST_F(DailyDetectorTest, SetCurrentDayMovesTheMomentDaysCountFrom) {
    detector.SetCurrentDay(kMorning);
    detector.SetCurrentDay(kMorning + 72h);
    EXPECT_EQ(store.GetLong(kId, 0), (kMorning + 72h).Ticks());
    EXPECT_EQ(detector.GetCurrentDay(kMorning + 96h), 1);
}

TEST_F(DailyDetectorTest, ADamagedStoredMomentIsLoggedAndCountsAsNow) {
    store.SaveLong(kId, DateTime::kMaxTicks + 1);
    EXPECT_EQ(detector.GetCurrentDay(kMorning), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "long id 3"));
    // The damaged value is left for SetCurrentDay to replace.
    EXPECT_EQ(store.GetLong(kId, 0), DateTime::kMaxTicks + 1);
}

}  // namespace
}  // namespace isles
