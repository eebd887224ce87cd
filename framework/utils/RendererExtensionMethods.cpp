#include "framework/utils/RendererExtensionMethods.h"

#include "engine/camera/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace isles {

void RendererExtensionMethods::SetAlpha(SpriteRenderer& spriteRenderer, float alpha) {
    Color color = spriteRenderer.GetColor();
    color.a = alpha;
    spriteRenderer.SetColor(color);
}

bool RendererExtensionMethods::IsVisibleFrom(const Renderer& renderer, const Camera& camera) {
    return camera.FrustumPlanes().Intersects(renderer.WorldBounds());
}

}  // namespace isles
