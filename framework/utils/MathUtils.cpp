#include "framework/utils/MathUtils.h"

#include <cmath>

namespace isles::MathUtils {

float WrapAngle(float angle) {
    float r = std::fmod(angle, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

float UnwrapAngle(float angle) {
    if (angle >= 0.0f) {
        return angle;
    }
    return 360.0f - std::fmod(-angle, 360.0f);
}

}  // namespace isles::MathUtils
