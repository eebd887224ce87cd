#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace isles {

void Light::Describe(ClassInfo<Light>& c) {
    c.Base<Component>().Builtin();
    c.Field("_color", &Light::_color);
    c.Field("_intensity", &Light::_intensity);
    c.Field("_shadows", &Light::_shadows);
}

Vec3 Light::Direction() const {
    return GetTransform()->Forward();
}

}  // namespace isles
