#include "engine/core/FieldLimits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace isles {

namespace {

// Whole numbers as such (1000000, not 1e+06), others in their shortest form.
std::string Number(double value) {
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        return fmt::format("{}", static_cast<long long>(value));
    }
    return fmt::format("{}", value);
}

std::string Allowed(const FieldLimits& limits) {
    return "allowed: " + Number(limits.min) + " to " + Number(limits.max) +
           (limits.ordered ? ", each number at least the one before" : "");
}

// Clamps one number into the limits and not below floor; notes the first problem found.
nlohmann::json ClampNumber(const nlohmann::json& value, double floor, const FieldLimits& limits,
                           std::string& problem) {
    double number = value.get<double>();
    double low = std::max(limits.min, floor);
    double fixed = number;
    if (std::isnan(number)) {
        fixed = limits.min;
        problem = problem.empty() ? "not a finite number" : problem;
    } else if (std::isinf(number) || number < limits.min || number > limits.max) {
        fixed = std::clamp(number, limits.min, limits.max);
        if (problem.empty()) {
            problem = std::isinf(number) ? "not a finite number" : Number(number) + " is out of range";
        }
    }
    if (fixed < low) {
        fixed = low;
        if (problem.empty()) {
            problem = Number(number) + " is less than the number before it";
        }
    }
    if (value.is_number_integer()) {
        // The nearest whole number inside the range.
        return static_cast<std::int64_t>(std::clamp(fixed, std::ceil(low), std::floor(limits.max)));
    }
    return fixed;
}

}  // namespace

std::string CheckFieldLimits(const nlohmann::json& value, const FieldLimits& limits,
                             nlohmann::json& clamped) {
    std::string problem;
    constexpr double kNoFloor = -HUGE_VAL;
    if (value.is_number()) {
        clamped = ClampNumber(value, kNoFloor, limits, problem);
    } else if (value.is_array()) {
        clamped = nlohmann::json::array();
        double floor = kNoFloor;
        for (const nlohmann::json& element : value) {
            if (!element.is_number()) {
                clamped.push_back(element);
                continue;
            }
            clamped.push_back(ClampNumber(element, floor, limits, problem));
            if (limits.ordered) {
                floor = clamped.back().get<double>();
            }
        }
    } else {
        clamped = value;
    }
    if (problem.empty()) {
        return {};
    }
    return problem + " (" + Allowed(limits) + ")";
}

}  // namespace isles
