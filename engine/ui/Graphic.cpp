#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace isles {

void Graphic::Describe(ClassInfo<Graphic>& c) {
    c.Base<Component>().Builtin();
    c.Field("_color", &Graphic::_color);
    c.Field("_raycastTarget", &Graphic::_raycastTarget);
}

Color Graphic::ShownColor() const {
    Color shown = _color;
    shown.a *= CanvasGroup::AlphaOf(*GetGameObject());
    return shown;
}

}  // namespace isles
