#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "framework/utils/StringUtils.h"

namespace isles {
namespace {

struct FloatLabel {
    float amount;
    const char* expected;
};

// The letter rows switch 1000 times apart; each shows 0.1 to 100.0 of its unit. At a threshold
// the row below applies (100.0 of the smaller unit); just past it the row itself (0.1).
TEST(StringUtilsToKMBFloat, EachLetterRowAtAndJustPastItsThreshold) {
    const FloatLabel cases[] = {
        {1e9f, "$1,000,0M"},
        {std::nextafter(1e9f, 1e38f), "$1.0B"},
        {1e11f, "$100.0B"},
        {std::nextafter(1e11f, 1e38f), "$0.1T"},
        {1e14f, "$100.0T"},
        {std::nextafter(1e14f, 1e38f), "$0.1Q"},
        {1e17f, "$100.0Q"},
        {std::nextafter(1e17f, 1e38f), "$0.1P"},
        {1e20f, "$100.0P"},
        {std::nextafter(1e20f, 1e38f), "$0.1A"},
        {1e23f, "$100.0A"},
        {std::nextafter(1e23f, 1e38f), "$0.1L"},
        {1e26f, "$100.0L"},
        {std::nextafter(1e26f, 1e38f), "$0.1Z"},
        {1e29f, "$100.0Z"},
        {std::nextafter(1e29f, 1e38f), "$0.1Y"},
        {1e32f, "$100.0Y"},
        {std::nextafter(1e32f, 1e38f), "$0.1E"},
        {1e35f, "$100.0E"},
        {std::nextafter(1e35f, 1e38f), "$0.1W"},
        {std::numeric_limits<float>::max(), "$340.3W"},
    };
    for (const FloatLabel& c : cases) {
        EXPECT_EQ(StringUtils::ToKMB(c.amount), c.expected) << c.amount;
    }
}

TEST(StringUtilsToKMBFloat, WorkedExamples) {
    const FloatLabel cases[] = {
        {5e14f, "$0.5Q"},     {2e11f, "$0.2T"},     {2.5e9f, "$2.5B"},      {1234568.0f, "$1,2M"},
        {1234.0f, "$1,2K"},   {12399.0f, "$12,3K"}, {999.9f, "$1,0K"},      {998.7f, "$998"},
        {999.5f, "$1,0K"},    {-5.5f, "$-6"},       {0.0f, "$0"},           {999.0f, "$999"},
        {-999.0f, "$-999"},   {1000.0f, "$1,0K"},   {999999.0f, "$999,9K"}, {1e6f, "$1,0M"},
        {999999.5f, "$1,0M"},
    };
    for (const FloatLabel& c : cases) {
        EXPECT_EQ(StringUtils::ToKMB(c.amount), c.expected) << c.amount;
    }
}

// The scaled rows take the float's seven significant digits and round the one decimal half away
// from zero: 2.45e9 is stored as 2449999872 but reads 2.450000e9, so it shows 2.5.
TEST(StringUtilsToKMBFloat, ScaledRowsRoundTheDecimalHalfAwayFromZero) {
    const FloatLabel cases[] = {
        {2.45e9f, "$2.5B"},   {2.25e9f, "$2.3B"},  {1.05e9f, "$1.1B"},     {2.44e9f, "$2.4B"},
        {-2.45e9f, "-$2.5B"}, {-2.5e9f, "-$2.5B"}, {3.14159e20f, "$0.3A"}, {9.9996e10f, "$100.0B"},
    };
    for (const FloatLabel& c : cases) {
        EXPECT_EQ(StringUtils::ToKMB(c.amount), c.expected) << c.amount;
    }
}

// Amounts just past the K and M thresholds that round back to them keep a true label instead of
// losing three digits ("$9K" for 999.3).
TEST(StringUtilsToKMBFloat, AmountsThatRoundBackBelowTheirRowKeepTheirSize) {
    const FloatLabel cases[] = {
        {std::nextafter(999.0f, 1e9f), "$999"},       {999.3f, "$999"},        {-999.3f, "$-999"},
        {std::nextafter(999999.0f, 1e9f), "$999,9K"}, {999999.25f, "$999,9K"}, {-999999.25f, "-$999,9K"},
    };
    for (const FloatLabel& c : cases) {
        EXPECT_EQ(StringUtils::ToKMB(c.amount), c.expected) << c.amount;
    }
}

TEST(StringUtilsToKMBFloat, NegativeAmountsAndValuesThatAreNoNumbers) {
    const FloatLabel cases[] = {
        {-1234.0f, "-$1,2K"},
        {-1234568.0f, "-$1,2M"},
        {-1000.0f, "-$1,0K"},
        {-0.5f, "$-1"},
        {std::numeric_limits<float>::infinity(), "\u221E"},
        {-std::numeric_limits<float>::infinity(), "-\u221E"},
        {std::numeric_limits<float>::quiet_NaN(), "$NaN"},
    };
    for (const FloatLabel& c : cases) {
        EXPECT_EQ(StringUtils::ToKMB(c.amount), c.expected) << c.amount;
    }
}

TEST(StringUtilsToKMBInt, EveryRowAtAndJustPastItsThreshold) {
    struct Case {
        int amount;
        const char* expected;
    };
    const Case cases[] = {
        {0, "$0"},
        {999, "$999"},
        {1000, "$1,0K"},
        {1234, "$1,2K"},
        {999999, "$999,9K"},
        {1000000, "$1,0M"},
        {123456789, "$123,4M"},
        {999999999, "$999,9M"},
        {1000000000, "$1.0B"},
        {2000000000, "$2.0B"},
        {1249999999, "$1.2B"},
        {1250000000, "$1.3B"},
        {INT_MAX, "$2.1B"},
        {-999, "$-999"},
        {-1000, "-$1,0K"},
        {-1000000, "-$1,0M"},
        {-1250000000, "-$1.3B"},
        {INT_MIN, "-$2.1B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::ToKMB(c.amount), c.expected) << c.amount;
    }
}

TEST(StringUtilsDurations, ClockFormsShowHoursMinutesAndSecondsOfTheDay) {
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(3725.0f), "01:02");
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(3725.0f), "01:02:05");
    EXPECT_EQ(StringUtils::ToDateHourMinutes_Format1(3725.0f), "01H:02m");
    EXPECT_EQ(StringUtils::ToDateFromSecondsTwoLines(3725.0f), "01 Hours \n 02 Minutes");
    // Whole days are dropped.
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(90000.0f), "01:00");
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(86399.0f), "23:59:59");
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(0.0f), "00:00:00");
}

TEST(StringUtilsDurations, SecondsAreFirstRoundedToTheNearestMillisecond) {
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(59.9996f), "00:01:00");
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(59.9994f), "00:00:59");
    EXPECT_EQ(StringUtils::ToDateMinutes_Format1(0.0004f), "0 minutes");
    EXPECT_EQ(StringUtils::ToDateMinutes_Format1(0.0006f), "1 minute");
}

TEST(StringUtilsDurations, NegativeAndUnrepresentableDurations) {
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(-3725.0f), "-01:-02:-05");
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(std::numeric_limits<float>::quiet_NaN()), "00:00");
    // Far beyond what the clock holds: limited to its longest duration instead of overflowing.
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(std::numeric_limits<float>::max()),
              "02:48:05");
}

TEST(StringUtilsDurations, MinutesInWords) {
    struct Case {
        float seconds;
        const char* expected;
    };
    const Case cases[] = {
        {30.0f, "1 minute"},
        {0.0f, "0 minutes"},
        {60.0f, "1 minutes"},
        {150.0f, "2.5 minutes"},
        {61.0f, "1.0166666666666666 minutes"},
        {-30.0f, "-0.5 minutes"},
        {7200.0f, "120 minutes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::ToDateMinutes_Format1(c.seconds), c.expected) << c.seconds;
    }
}

}  // namespace
}  // namespace isles
