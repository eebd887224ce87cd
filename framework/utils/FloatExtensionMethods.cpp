#include "framework/utils/FloatExtensionMethods.h"

#include <climits>
#include <cmath>

namespace isles::FloatExtensionMethods {

double RoundHalfToEven(double value) {
    double rounded = std::floor(value);
    double rest = value - rounded;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0)) {
        rounded += 1.0;
    }
    return rounded;
}

int RoundToInt(float f) {
    if (std::isnan(f)) {
        return 0;
    }
    double rounded = RoundHalfToEven(f);
    if (rounded >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (rounded <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

float Clamp(float f, float min, float max) {
    if (f < min) {
        return min;
    }
    if (f > max) {
        return max;
    }
    return f;
}

float Clamp01(float f) {
    return Clamp(f, 0.0f, 1.0f);
}

float Abs(float f) {
    return std::fabs(f);
}

bool IsEqualToZero(float floatA) {
    return std::fabs(floatA) < kEpsilon;
}

bool NotEqualToZero(float floatA) {
    return kEpsilon < std::fabs(floatA);
}

float Wrap180(float toWrap) {
    float r = std::fmod(toWrap, 360.0f);
    if (r < -180.0f) {
        return r + 360.0f;
    }
    if (r > 180.0f) {
        return r - 360.0f;
    }
    return r;
}

float Wrap1(float toWrap) {
    float r = std::fmod(toWrap, 1.0f);
    return r < 0.0f ? r + 1.0f : r;
}

float GetFraction(float number) {
    return number - std::floor(number);
}

}  // namespace isles::FloatExtensionMethods
