#pragma once

#include "engine/assets/ConfigAsset.h"

namespace isles {

// A cannon's launch strength as a shared asset. Cannons take their launch from their own fields,
// so nothing reads it yet.
class CannonConfig final : public ConfigAsset {
public:
    static void Describe(ClassInfo<CannonConfig>& c);

    float ShootForce = 0.0f;
};

}  // namespace isles
