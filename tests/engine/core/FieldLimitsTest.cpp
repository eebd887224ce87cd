#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FieldLimits.h"

namespace isles {
namespace {

TEST(FieldLimitsTest, NamesTheFirstProblemAndClampsEveryNumberIntoTheRange) {
    const FieldLimits count{0, 20, true};
    const FieldLimits speed{0.5, 100, false};
    struct Case {
        nlohmann::json value;
        FieldLimits limits;
        std::string problem;
        nlohmann::json clamped;
    };
    const std::vector<Case> cases{
        {3, count, "", 3},
        {nlohmann::json::array({2, 5}), count, "", nlohmann::json::array({2, 5})},
        {nlohmann::json::array({4, 4}), count, "", nlohmann::json::array({4, 4})},
        {-1, count, "-1 is out of range (allowed: 0 to 20, each number at least the one before)", 0},
        {nlohmann::json::array({100000, 100000}), count,
         "100000 is out of range (allowed: 0 to 20, each number at least the one before)",
         nlohmann::json::array({20, 20})},
        {nlohmann::json::array({5, 1}), count,
         "1 is less than the number before it (allowed: 0 to 20, each number at least the one before)",
         nlohmann::json::array({5, 5})},
        {1e308, speed, "1e+308 is out of range (allowed: 0.5 to 100)", 100.0},
        {0.25, speed, "0.25 is out of range (allowed: 0.5 to 100)", 0.5},
        {HUGE_VAL, speed, "not a finite number (allowed: 0.5 to 100)", 100.0},
        {std::nan(""), speed, "not a finite number (allowed: 0.5 to 100)", 0.5},
        // Unordered lists (a size, a vector) are clamped element by element; whole numbers to
        // the nearest whole number inside.
        {nlohmann::json::array({200, 1, -3}), speed, "200 is out of range (allowed: 0.5 to 100)",
         nlohmann::json::array({100, 1, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        nlohmann::json clamped;
        EXPECT_EQ(CheckFieldLimits(c.value, c.limits, clamped), c.problem);
        EXPECT_EQ(clamped, c.clamped);
        // Integers stay integers, so that an integer field can read the clamped value.
        if (c.value.is_number_integer()) {
            EXPECT_TRUE(clamped.is_number_integer());
        }
    }
}

}  // namespace
}  // namespace isles
