#include <gtest/gtest.h>

#include <limits>

#include "framework/utils/NumberText.h"
#include "framework/utils/SerializableUtils.h"

namespace isles {
namespace {

TEST(NumberText, DoublesUseShortestDigitsAndScientificNotationOnlyFarOut) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {2.5, "2.5"},
        {-60.0, "-60"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {100000000000000.0, "100000000000000"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-5, "-1.5E-05"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-\u221E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::General(c.value), c.expected) << c.value;
    }
}

TEST(NumberText, FloatsUseTheirOwnShortestDigits) {
    EXPECT_EQ(NumberText::General(0.1f), "0.1");
    EXPECT_EQ(NumberText::General(1234567.0f), "1234567");
    EXPECT_EQ(NumberText::General(12345678.0f), "12345678");
    EXPECT_EQ(NumberText::General(1e7f), "1E+07");
    EXPECT_EQ(NumberText::General(3.4028235e38f), "3.4028235E+38");
}

TEST(NumberText, GroupedPutsACommaBetweenEveryThreeDigits) {
    EXPECT_EQ(NumberText::Grouped(0), "0");
    EXPECT_EQ(NumberText::Grouped(999), "999");
    EXPECT_EQ(NumberText::Grouped(1000), "1,000");
    EXPECT_EQ(NumberText::Grouped(1234567), "1,234,567");
}

TEST(SerializableUtils, RecordsConvertBothWaysAndPrintTheirComponents) {
    SerializableUtils::SerializableVector3 v = Vec3(1.0f, 2.5f, -3.0f);
    EXPECT_EQ(static_cast<Vec3>(v), Vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(v.ToString(), "[1, 2.5, -3]");
    SerializableUtils::SerializableQuaternion q = Quat(0.0f, 0.5f, 0.1f, 1.0f);
    EXPECT_EQ(static_cast<Quat>(q), Quat(0.0f, 0.5f, 0.1f, 1.0f));
    EXPECT_EQ(q.ToString(), "[0, 0.5, 0.1, 1]");
}

}  // namespace
}  // namespace isles
