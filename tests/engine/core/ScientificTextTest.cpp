#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/ScientificText.h"

namespace isles {
namespace {

template <typename F>
std::string LibraryShortest(F value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

template <typename F, typename Bits>
F FromBits(Bits bits) {
    F value;
    std::memcpy(&value, &bits, sizeof(F));
    return value;
}

// The read-back search stands in for std::to_chars where the library lacks it, so it must give the
// same text: the same digits (ties between equally short texts included) and the same exponent form.
TEST(ScientificText, ReadBackSearchMatchesTheLibrarysShortestText) {
    const float floats[] = {
        0.1f,   1.0f, 3.0f, 1e-7f,     123456.7f, 16777216.0f, 3.4028235e38f, 1.17549435e-38f,
        1e-45f, 0.3f, 2.5f, 9.999999f, 1e10f,     -0.1f};
    for (float value : floats) {
        EXPECT_EQ(ScientificText::detail::ShortestByReadBack(value), LibraryShortest(value)) << value;
    }
    const double doubles[] = {
        0.1,   1.0 / 3.0, 1e300,         5e-324,  1.7976931348623157e308, 2.2250738585072014e-308,
        100.0, 0.3,       123456789.125, -2.5e-10};
    for (double value : doubles) {
        EXPECT_EQ(ScientificText::detail::ShortestByReadBack(value), LibraryShortest(value)) << value;
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        float f = FromBits<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) {
            ASSERT_EQ(ScientificText::detail::ShortestByReadBack(f), LibraryShortest(f)) << f;
        }
        double d = FromBits<double>(random());
        if (std::isfinite(d)) {
            ASSERT_EQ(ScientificText::detail::ShortestByReadBack(d), LibraryShortest(d)) << d;
        }
    }
}

TEST(ScientificText, RoundedKeepsTheAskedDecimals) {
    EXPECT_EQ(ScientificText::Rounded(1234567.0f, 6), "1.234567e+06");
    EXPECT_EQ(ScientificText::Rounded(0.5f, 6), "5.000000e-01");
    EXPECT_EQ(ScientificText::Rounded(2.5, 0), "2e+00");
}

}  // namespace
}  // namespace isles
