#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

// An outline drawn around the renderers of its object and its descendants while highlighted.
class HighlightEffect final : public Component {
public:
    static void Describe(ClassInfo<HighlightEffect>& c);

    bool Highlighted() const { return _highlighted; }
    void SetHighlighted(bool highlighted) { _highlighted = highlighted; }
    Color OutlineColor() const { return _outlineColor; }
    // Outline width in pixels.
    float OutlineWidth() const { return _outlineWidth; }

private:
    bool _highlighted = false;
    Color _outlineColor = Color::White();
    float _outlineWidth = 2.0f;
};

}  // namespace isles
