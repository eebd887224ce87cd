#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace isles {

// Draws a flat coloured rectangle upright in the object's x-y plane (a sprite without an image).
class SpriteRenderer final : public Renderer {
public:
    static void Describe(ClassInfo<SpriteRenderer>& c);

    // Multiplies the sprite; alpha fades it.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Width and height in the object's units.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }

    Bounds WorldBounds() const override;

private:
    Color _color = Color::White();
    Vec2 _size{1.0f, 1.0f};
};

}  // namespace isles
