#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "framework/utils/FloatExtensionMethods.h"
#include "framework/utils/MathUtils.h"

namespace isles {
namespace {

namespace F = FloatExtensionMethods;

TEST(FloatExtensionMethods, RoundToIntTakesExactHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {1e10f, INT_MAX},
        {-1e10f, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F::RoundToInt(c.value), c.expected) << c.value;
    }
}

TEST(FloatExtensionMethods, ZeroTestsCompareAgainstTheSmallestRepresentableFloat) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(F::kEpsilon, tiny);
    EXPECT_TRUE(F::IsEqualToZero(0.0f));
    EXPECT_TRUE(F::IsEqualToZero(-0.0f));
    EXPECT_FALSE(F::IsEqualToZero(tiny));
    EXPECT_FALSE(F::IsEqualToZero(-tiny));
    EXPECT_FALSE(F::NotEqualToZero(0.0f));
    // kEpsilon < |x| is false at kEpsilon itself.
    EXPECT_FALSE(F::NotEqualToZero(tiny));
    EXPECT_TRUE(F::NotEqualToZero(2 * tiny));
}

TEST(FloatExtensionMethods, FoldingOfAnglesAndFractions) {
    struct Case {
        float (*fold)(float);
        float value;
        float expected;
    };
    const Case cases[] = {
        {F::Wrap180, 540.0f, 180.0f},
        {F::Wrap180, -190.0f, 170.0f},
        {F::Wrap180, 190.0f, -170.0f},
        {F::Wrap180, -540.0f, -180.0f},
        {F::Wrap180, 720.0f, 0.0f},
        {F::Wrap180, -180.0f, -180.0f},
        {F::Wrap1, -0.25f, 0.75f},
        {F::Wrap1, 1.25f, 0.25f},
        {F::Wrap1, 3.0f, 0.0f},
        {F::GetFraction, -1.25f, 0.75f},
        {F::GetFraction, 2.5f, 0.5f},
        {MathUtils::WrapAngle, -270.0f, -270.0f},
        {MathUtils::WrapAngle, 270.0f, -90.0f},
        {MathUtils::WrapAngle, 540.0f, 180.0f},
        {MathUtils::WrapAngle, -540.0f, -180.0f},
        {MathUtils::UnwrapAngle, -360.0f, 360.0f},
        {MathUtils::UnwrapAngle, -90.0f, 270.0f},
        {MathUtils::UnwrapAngle, 400.0f, 400.0f},
        {MathUtils::UnwrapAngle, -450.0f, 270.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.fold(c.value), c.expected) << c.value;
    }
}

TEST(FloatExtensionMethods, ClampTestsTheLowerBoundFirst) {
    EXPECT_EQ(F::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(F::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    // Inverted bounds: below min wins.
    EXPECT_EQ(F::Clamp(0.5f, 1.0f, 0.0f), 1.0f);
}

}  // namespace
}  // namespace isles
