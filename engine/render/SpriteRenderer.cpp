#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace isles {

void SpriteRenderer::Describe(ClassInfo<SpriteRenderer>& c) {
    c.Base<Renderer>().Builtin();
    c.Field("_color", &SpriteRenderer::_color);
    c.Field("_size", &SpriteRenderer::_size);
}

Bounds SpriteRenderer::WorldBounds() const {
    return Bounds(Vec3::Zero(), Vec3(_size.x, _size.y, 0.0f)).Transformed(*GetTransform());
}

}  // namespace isles
