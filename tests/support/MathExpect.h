#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Math.h"

namespace isles::testing {

// Largest component difference between where two rotations send the three axes; unlike an angle
// taken from a dot product it stays precise for tiny differences and treats q and -q as equal.
inline float RotationError(Quat a, Quat b) {
    float error = 0.0f;
    for (Vec3 axis : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) {
        Vec3 d = a * axis - b * axis;
        error = std::max({error, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    }
    return error;
}

// Passes when both rotations turn every axis to the same place within tolerance.
inline ::testing::AssertionResult SameRotation(Quat actual, Quat expected, float tolerance = 1e-4f) {
    float error = RotationError(actual, expected);
    if (error <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream out;
    out << actual << " (Euler " << actual.EulerAngles() << ") differs from " << expected << " (Euler "
        << expected.EulerAngles() << ") by " << error;
    return ::testing::AssertionFailure() << out.str();
}

// Passes when every component is within tolerance.
inline ::testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    Vec3 d = actual - expected;
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream out;
    out << actual << " is not within " << tolerance << " of " << expected;
    return ::testing::AssertionFailure() << out.str();
}

}  // namespace isles::testing
