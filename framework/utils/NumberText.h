#pragma once

#include <cstdint>
#include <string>

namespace isles {

// Locale-independent number texts in the United States English forms the framework shows:
// the same output on every device whatever its language settings.
namespace NumberText {

// The general form of a double: the shortest digits that read back as the same value, in fixed
// notation unless the decimal exponent is below -5 or beyond 15 digits ("1E+15", "1.5E-05").
// Not-a-number is "NaN", infinities "∞" and "-∞".
std::string General(double value);
// The same for a float, switching to scientific notation beyond 7 digits ("1E+07").
std::string General(float value);

// A magnitude with a comma between every three digits: 1234567 gives "1,234,567".
std::string Grouped(std::uint64_t magnitude);

}  // namespace NumberText

}  // namespace isles
