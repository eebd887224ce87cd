#include "engine/core/ScientificText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

// libc++ formats floating-point numbers with std::to_chars from version 14 on; emscripten's is older.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define ISLES_FLOAT_TO_CHARS 0
#else
#define ISLES_FLOAT_TO_CHARS 1
#endif

namespace isles::ScientificText {

namespace {

std::string Printed(double value, int decimals) {
    char buffer[64];
    int length = std::snprintf(buffer, sizeof(buffer), "%.*e", decimals, value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

template <typename F>
F ReadBack(const std::string& text) {
    if constexpr (std::is_same_v<F, float>) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

template <typename F>
std::string ShortestByReadBackOf(F value) {
    // The nearest text with n digits is the one that reads back if any n-digit text does; with
    // max_digits10 digits every value does.
    for (int decimals = 0; decimals < std::numeric_limits<F>::max_digits10 - 1; ++decimals) {
        std::string text = Printed(static_cast<double>(value), decimals);
        if (ReadBack<F>(text) == value) {
            return text;
        }
    }
    return Printed(static_cast<double>(value), std::numeric_limits<F>::max_digits10 - 1);
}

template <typename F>
std::string ShortestOf(F value) {
#if ISLES_FLOAT_TO_CHARS
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
#else
    return ShortestByReadBackOf(value);
#endif
}

}  // namespace

std::string Shortest(float value) {
    return ShortestOf(value);
}

std::string Shortest(double value) {
    return ShortestOf(value);
}

std::string Rounded(double value, int decimals) {
    return Printed(value, decimals);
}

namespace detail {

std::string ShortestByReadBack(float value) {
    return ShortestByReadBackOf(value);
}

std::string ShortestByReadBack(double value) {
    return ShortestByReadBackOf(value);
}

}  // namespace detail

}  // namespace isles::ScientificText
