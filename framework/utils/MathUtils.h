#pragma once

namespace isles {

// Angle folding in degrees.
namespace MathUtils {

// The remainder of angle / 360 (sign of angle), with values above 180 moved down by 360.
// Negative values are not folded up: -270 stays -270, so results lie in (-360, 180].
float WrapAngle(float angle);
// angle itself when it is at least 0 (even above 360); otherwise 360 minus the remainder of
// -angle / 360: -90 gives 270, -360 gives 360.
float UnwrapAngle(float angle);

}  // namespace MathUtils

}  // namespace isles
