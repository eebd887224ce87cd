#pragma once

#include <string>
#include <string_view>

namespace isles {

// Checking and repairing UTF-8 text as the save file stores it.
namespace Utf8 {

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValid(std::string_view text);
// text with every maximal ill-formed sequence replaced by U+FFFD, the way common decoders do it.
std::string Sanitized(std::string_view text);

}  // namespace Utf8

}  // namespace isles
