#pragma once

#include "engine/core/Math.h"

namespace isles {

// Colour helpers.
class ColorExtensionMethods final {
public:
    ColorExtensionMethods() = delete;

    // A random opaque colour from the global generator: with p a random point on the unit sphere,
    // each channel is clamp(3 × p's component, minClamp, 1). The colour passed in is not used.
    static Color MakeRandomColor(Color color, float minClamp);
};

}  // namespace isles
