#include "framework/savable/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace isles::Utf8 {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence starting at text[start], or 0 when it is ill-formed;
// `consumed` is then the length of the maximal ill-formed prefix (at least 1).
std::size_t SequenceAt(std::string_view text, std::size_t start, std::size_t& consumed) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::uint8_t lead = byte(start);
    consumed = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;  // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F;  // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;  // nothing past U+10FFFF
        }
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        std::size_t i = start + k;
        if (i >= text.size() || byte(i) < low || byte(i) > high) {
            consumed = k;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    consumed = length;
    return length;
}

}  // namespace

bool IsValid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<std::uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t consumed = 0;
        if (SequenceAt(text, i, consumed) == 0) {
            return false;
        }
        i += consumed;
    }
    return true;
}

std::string Sanitized(std::string_view text) {
    if (IsValid(text)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t consumed = 0;
        if (SequenceAt(text, i, consumed) == 0) {
            out += kReplacement;
        } else {
            out.append(text, i, consumed);
        }
        i += consumed;
    }
    return out;
}

}  // namespace isles::Utf8
