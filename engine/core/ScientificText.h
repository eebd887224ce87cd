#pragma once

#include <string>

namespace isles::ScientificText {

// A finite value in scientific notation, "d[.ddd]e±XX", with the fewest significant digits that
// read back as exactly the same value ("1e-01" for 0.1f, not 1.00000001e-01).
std::string Shortest(float value);
std::string Shortest(double value);
// A finite value in scientific notation, correctly rounded to decimals digits after the point.
std::string Rounded(double value, int decimals);

namespace detail {
// Shortest, found by widening printf's correctly rounded text until it reads back exactly; what
// Shortest uses where the C++ library cannot format floating-point numbers itself.
std::string ShortestByReadBack(float value);
std::string ShortestByReadBack(double value);
}  // namespace detail

}  // namespace isles::ScientificText
