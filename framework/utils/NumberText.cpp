#include "framework/utils/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/ScientificText.h"

namespace isles::NumberText {

namespace {

// Shortest round-trip digits of a finite, non-zero magnitude and the power of ten of the first digit.
template <typename F>
void ShortestDigits(F magnitude, std::string& digits, int& exponent) {
    std::string text = ScientificText::Shortest(magnitude);
    std::size_t e = text.find('e');
    exponent = std::atoi(text.c_str() + e + 1);
    digits.clear();
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            digits.push_back(text[i]);
        }
    }
}

template <typename F>
std::string FormatGeneral(F value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-\u221E" : "\u221E";
    }
    std::string out = std::signbit(value) ? "-" : "";
    if (value == 0) {
        return out + "0";
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const int count = static_cast<int>(digits.size());
    // Position of the decimal point counted from the first digit.
    const int point = exponent + 1;
    if (point > std::max(count, precision) || point < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
        return out;
    }
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (point >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(point - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits, static_cast<std::size_t>(point));
    }
    return out;
}

}  // namespace

std::string General(double value) {
    return FormatGeneral(value, 15);
}

std::string General(float value) {
    return FormatGeneral(value, 7);
}

std::string Grouped(std::uint64_t magnitude) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

}  // namespace isles::NumberText
