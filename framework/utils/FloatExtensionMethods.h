#pragma once

#include <limits>

namespace isles {

// Small numeric helpers on floats: rounding, limiting, zero tests and folding of angles and fractions.
namespace FloatExtensionMethods {

// The smallest positive float the platform represents: the smallest subnormal where subnormals
// exist, otherwise the smallest normal value. Comparing against it asks whether a value is zero.
inline constexpr float kEpsilon = std::numeric_limits<float>::has_denorm == std::denorm_present
                                      ? std::numeric_limits<float>::denorm_min()
                                      : std::numeric_limits<float>::min();

// Nearest integer, an exact half to the even neighbour (2.5 gives 2, 3.5 gives 4). Values beyond
// the integer range give its nearest end; not-a-number gives 0.
int RoundToInt(float f);
// The nearest whole number, an exact half to the even neighbour, whatever the floating-point mode.
double RoundHalfToEven(double value);
// min if f < min, else max if f > max, else f.
float Clamp(float f, float min, float max);
// f limited to [0, 1].
float Clamp01(float f);
float Abs(float f);
// |floatA| < kEpsilon.
bool IsEqualToZero(float floatA);
// kEpsilon < |floatA|.
bool NotEqualToZero(float floatA);
// An angle in degrees folded into [-180, 180]: 540 gives 180, -190 gives 170.
float Wrap180(float toWrap);
// A value folded into [0, 1): -0.25 gives 0.75.
float Wrap1(float toWrap);
// number - floor(number).
float GetFraction(float number);

}  // namespace FloatExtensionMethods

}  // namespace isles
