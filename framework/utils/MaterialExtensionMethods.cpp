#include "framework/utils/MaterialExtensionMethods.h"

#include <algorithm>

#include "engine/fx/Material.h"

namespace isles {

void MaterialExtensionMethods::SetAlpha(Material& material, float alpha) {
    Color color = material.GetColor();
    color.a = std::max(alpha, 0.0f);
    material.SetColor(color);
}

}  // namespace isles
