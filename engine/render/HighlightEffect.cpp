#include "engine/render/HighlightEffect.h"

namespace isles {

void HighlightEffect::Describe(ClassInfo<HighlightEffect>& c) {
    c.Base<Component>().Builtin();
    c.Field("_highlighted", &HighlightEffect::_highlighted);
    c.Field("_outlineColor", &HighlightEffect::_outlineColor);
    c.Field("_outlineWidth", &HighlightEffect::_outlineWidth);
}

}  // namespace isles
