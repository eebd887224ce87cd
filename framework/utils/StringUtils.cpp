#include "framework/utils/StringUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/ScientificText.h"
#include "framework/utils/FloatExtensionMethods.h"
#include "framework/utils/NumberText.h"

namespace isles::StringUtils {

namespace {

// A letter row of the float label: used beyond ±threshold, shows the amount in units of
// 1000^groups with one decimal.
struct LetterRow {
    float threshold;
    int groups;
    char letter;
};

constexpr LetterRow kLetterRows[] = {
    {1e35f, 12, 'W'}, {1e32f, 11, 'E'}, {1e29f, 10, 'Y'}, {1e26f, 9, 'Z'}, {1e23f, 8, 'L'},
    {1e20f, 7, 'A'},  {1e17f, 6, 'P'},  {1e14f, 5, 'Q'},  {1e11f, 4, 'T'}, {1e9f, 3, 'B'},
};

std::uint64_t PowerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// "$" (after the minus sign of a negative amount), then tenths as "whole.tenth", then the letter.
std::string TenthsLabel(bool negative, std::uint64_t tenths, char letter) {
    std::string out = negative ? "-$" : "$";
    out += std::to_string(tenths / 10);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
    out += letter;
    return out;
}

// Tenths of magnitude / 1000^groups, from the float's seven significant decimal digits, the
// last kept decimal rounded half away from zero.
std::uint64_t ScaledTenths(float magnitude, int groups) {
    std::string text = ScientificText::Rounded(magnitude, 6);
    const char* buffer = text.c_str();
    // buffer holds "d.dddddde±x": a seven-digit mantissa and the power of ten of its first digit.
    std::uint64_t mantissa = static_cast<std::uint64_t>(buffer[0] - '0');
    for (int i = 2; i < 8; ++i) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(buffer[i] - '0');
    }
    int exponent = std::atoi(buffer + 9);
    // magnitude * 10 / 1000^groups = mantissa * 10^shift.
    int shift = exponent - 6 + 1 - 3 * groups;
    if (shift >= 0) {
        return mantissa * PowerOfTen(shift);
    }
    if (-shift > 18) {
        return 0;
    }
    std::uint64_t divisor = PowerOfTen(-shift);
    std::uint64_t tenths = mantissa / divisor;
    if ((mantissa % divisor) * 2 >= divisor) {
        ++tenths;
    }
    return tenths;
}

// The currency text with no decimals: "$1,234,568", "-$1,234" for negative amounts.
std::string Currency(bool negative, std::uint64_t magnitude) {
    return fmt::format("{}${}", negative ? "-" : "", NumberText::Grouped(magnitude));
}

// The K and M forms: the currency text with the last `cut` characters removed, then the letter.
// The comma left in the text reads as the decimal mark: $1,2K for 1234.
std::string CutCurrency(bool negative, std::uint64_t magnitude, std::size_t cut, char letter) {
    std::string text = Currency(negative, magnitude);
    text.erase(text.size() - cut);
    text.push_back(letter);
    return text;
}

std::string SmallAmount(long long amount) {
    return fmt::format("${}", amount);
}

// The K and M rows of the float label. The row is chosen on the amount itself, but the text on
// the amount rounded to whole units: an amount just past a threshold can round back to it
// (999.3 gives "$999"), and cutting characters off that shorter text would show a value a
// thousand times too small ("$9K"), so such an amount gets the form of the row below.
std::string CutFloat(float num) {
    bool negative = num < 0;
    auto magnitude = static_cast<std::uint64_t>(
        FloatExtensionMethods::RoundHalfToEven(std::fabs(static_cast<double>(num))));
    if (magnitude > 999999) {
        return CutCurrency(negative, magnitude, 6, 'M');
    }
    if (magnitude > 999) {
        return CutCurrency(negative, magnitude, 2, 'K');
    }
    return SmallAmount(negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude));
}

// The components of a duration of seconds, first rounded to whole milliseconds (half away from zero).
struct Duration {
    long long milliseconds;

    static Duration FromSeconds(float seconds) {
        // The longest duration the clock type represents: ±2^63 ticks of 100 ns.
        constexpr double kLimit = 922337203685477.0;
        double value = static_cast<double>(seconds) * 1000.0;
        if (std::isnan(value)) {
            value = 0.0;
        }
        value = value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
        value = std::fmax(-kLimit, std::fmin(kLimit, value));
        return {static_cast<long long>(value)};
    }
    int Hours() const { return static_cast<int>(milliseconds / 3600000 % 24); }
    int Minutes() const { return static_cast<int>(milliseconds / 60000 % 60); }
    int Seconds() const { return static_cast<int>(milliseconds / 1000 % 60); }
    double TotalMinutes() const { return static_cast<double>(milliseconds * 10000) / 600000000.0; }
};

// At least two digits, after the sign: 1 gives "01", -1 gives "-01".
std::string TwoDigits(int value) {
    std::string digits = std::to_string(std::abs(value));
    if (digits.size() < 2) {
        digits.insert(0, 1, '0');
    }
    return value < 0 ? fmt::format("-{}", digits) : digits;
}

}  // namespace

std::string ToKMB(float num) {
    if (std::isnan(num)) {
        return "$NaN";
    }
    if (std::isinf(num)) {
        return num < 0 ? "-\u221E" : "\u221E";
    }
    for (const LetterRow& row : kLetterRows) {
        if (num > row.threshold || num < -row.threshold) {
            return TenthsLabel(num < 0, ScaledTenths(std::fabs(num), row.groups), row.letter);
        }
    }
    if (num > 999.0f || num < -999.0f) {
        return CutFloat(num);
    }
    return SmallAmount(static_cast<long long>(std::floor(num)));
}

std::string ToKMB(int num) {
    bool negative = num < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
    if (num < -999999999 || num > 999999999) {
        std::uint64_t tenths = magnitude / 100000000;
        if ((magnitude % 100000000) * 2 >= 100000000) {
            ++tenths;
        }
        return TenthsLabel(negative, tenths, 'B');
    }
    if (num < -999999 || num > 999999) {
        return CutCurrency(negative, magnitude, 6, 'M');
    }
    if (num < -999 || num > 999) {
        return CutCurrency(negative, magnitude, 2, 'K');
    }
    return SmallAmount(num);
}

std::string ToDateFromSecondsOneLine(float num) {
    Duration d = Duration::FromSeconds(num);
    return fmt::format("{}:{}", TwoDigits(d.Hours()), TwoDigits(d.Minutes()));
}

std::string ToDateHourMinutes_Format1(float num) {
    Duration d = Duration::FromSeconds(num);
    return fmt::format("{}H:{}m", TwoDigits(d.Hours()), TwoDigits(d.Minutes()));
}

std::string ToDateMinutes_Format1(float num) {
    double minutes = Duration::FromSeconds(num).TotalMinutes();
    if (minutes > 0 && minutes < 1) {
        return "1 minute";
    }
    return NumberText::General(minutes) + " minutes";
}

std::string ToDateFromSecondsOneLineWithSeconds(float num) {
    Duration d = Duration::FromSeconds(num);
    return fmt::format("{}:{}:{}", TwoDigits(d.Hours()), TwoDigits(d.Minutes()), TwoDigits(d.Seconds()));
}

std::string ToDateFromSecondsTwoLines(float num) {
    Duration d = Duration::FromSeconds(num);
    return fmt::format("{} Hours \n {} Minutes", TwoDigits(d.Hours()), TwoDigits(d.Minutes()));
}

}  // namespace isles::StringUtils
