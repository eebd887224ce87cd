#pragma once

#include "engine/assets/ConfigAsset.h"
#include "engine/fx/Gradient.h"

namespace isles {

// A colour gradient kept as an asset, for the effects and materials that use one.
class GradientObject final : public ConfigAsset {
public:
    static void Describe(ClassInfo<GradientObject>& c) {
        c.Base<ConfigAsset>().Field("gradient", &GradientObject::gradient);
    }

    // White from start to end unless authored otherwise.
    Gradient gradient{{{0.0f, Color::White()}, {1.0f, Color::White()}}};
};

}  // namespace isles
