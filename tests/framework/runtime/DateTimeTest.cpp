#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "framework/runtime/DateTime.h"
#include "framework/runtime/SystemClock.h"

namespace isles {
namespace {

using namespace std::chrono_literals;
using std::chrono::year;

TEST(DateTimeTest, CountsTicksFromTheFirstDayOfYearOneInTheGregorianCalendar) {
    EXPECT_EQ(DateTime::FromDate(year{1} / 1 / 1).Ticks(), 0);
    EXPECT_EQ(DateTime::FromDate(year{1970} / 1 / 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::FromDate(year{9999} / 12 / 31, 24h - DateTime::Duration(1)).Ticks(),
              DateTime::kMaxTicks);
    // Leap days: 1900 has none, 2000 and 2024 have one; before 1582 the same rules run on.
    auto daysBetween = [](std::chrono::year_month_day from, std::chrono::year_month_day to) {
        return DateTime::FromDate(to).DaysSince(DateTime::FromDate(from));
    };
    EXPECT_EQ(daysBetween(year{1900} / 2 / 28, year{1900} / 3 / 1), 1.0);
    EXPECT_EQ(daysBetween(year{2000} / 2 / 28, year{2000} / 3 / 1), 2.0);
    EXPECT_EQ(daysBetween(year{2024} / 2 / 28, year{2024} / 3 / 1), 2.0);
    EXPECT_EQ(daysBetween(year{1582} / 10 / 4, year{1582} / 10 / 15), 11.0);
}

TEST(DateTimeTest, DifferencesAreExactInsideTheRangeAndDoNotOverflowOutsideIt) {
    DateTime start = DateTime::FromDate(year{2024} / 1 / 1);
    EXPECT_EQ((start + 5s + DateTime::Duration(1)).SecondsSince(start), 5.0000001);
    EXPECT_EQ(start.SecondsSince(start + 90min), -5400.0);
    DateTime lowest(std::numeric_limits<std::int64_t>::min());
    DateTime highest(std::numeric_limits<std::int64_t>::max());
    EXPECT_GT(highest.DaysSince(lowest), 2e7);
    EXPECT_LT(lowest.DaysSince(highest), -2e7);
}

// Sets the time zone for one test and restores the previous one.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(SystemClockTest, ReadsTheLocalDateAndTimeOfTheCurrentZone) {
    // Five and a half hours east of Greenwich, without summer time.
    ZoneScope zone("XST-5:30");
    // Read from the clock the system clock reads: std::time may take a coarser one that lags it by
    // a few milliseconds, and so read the second before the one just begun.
    auto second = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    std::time_t before = second();
    DateTime now = SystemClock::Instance().Now();
    std::time_t after = second();
    auto utcOf = [](std::time_t t) {
        std::tm utc{};
        gmtime_r(&t, &utc);
        auto date = year{utc.tm_year + 1900} / (utc.tm_mon + 1) / utc.tm_mday;
        return DateTime::FromDate(date, std::chrono::hours(utc.tm_hour) + std::chrono::minutes(utc.tm_min) +
                                            std::chrono::seconds(utc.tm_sec));
    };
    EXPECT_GE(now, utcOf(before) + 5h + 30min);
    EXPECT_LT(now, utcOf(after) + 5h + 30min + 1s);
}

}  // namespace
}  // namespace isles
