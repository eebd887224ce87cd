#include "framework/utils/ColorExtensionMethods.h"

#include "engine/core/Random.h"

namespace isles {

Color ColorExtensionMethods::MakeRandomColor(Color, float minClamp) {
    Vec3 p = Random::Global().OnUnitSphere();
    return {Clamp(3.0f * p.x, minClamp, 1.0f), Clamp(3.0f * p.y, minClamp, 1.0f),
            Clamp(3.0f * p.z, minClamp, 1.0f), 1.0f};
}

}  // namespace isles
