#pragma once

namespace isles {

class Camera;
class Renderer;
class SpriteRenderer;

// Queries and changes on renderers.
class RendererExtensionMethods final {
public:
    RendererExtensionMethods() = delete;

    // The sprite's colour alpha becomes alpha, unclamped.
    static void SetAlpha(SpriteRenderer& spriteRenderer, float alpha);
    // True when the renderer's world box lies inside or crosses the camera's view frustum (all six
    // planes tested).
    static bool IsVisibleFrom(const Renderer& renderer, const Camera& camera);
};

}  // namespace isles
