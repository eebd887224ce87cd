#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

// What an interface element shows (an image, a text): its colour, and whether the pointer's
// ray cast stops on it.
class Graphic : public Component {
public:
    static void Describe(ClassInfo<Graphic>& c);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // The colour as drawn: its alpha multiplied by the canvas groups above the element.
    Color ShownColor() const;

protected:
    Graphic(Color color, bool raycastTarget) : _color(color), _raycastTarget(raycastTarget) {}

private:
    Color _color;
    bool _raycastTarget;
};

}  // namespace isles
