#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace isles {

// The sane values of a numeric editor field: every number in its value (each element of a
// pair, vector or list) is finite and lies in [min, max]; with ordered, the numbers never
// decrease from one element to the next (a range such as [2, 5], never [5, 2]).
struct FieldLimits {
    double min = 0.0;
    double max = 0.0;
    bool ordered = false;
};

// What is wrong with a field's JSON value under its limits, naming the allowed range, or an empty
// string when it keeps them. clamped receives the nearest value that keeps them (the value itself
// when nothing is wrong); integers stay integers.
std::string CheckFieldLimits(const nlohmann::json& value, const FieldLimits& limits, nlohmann::json& clamped);

}  // namespace isles
