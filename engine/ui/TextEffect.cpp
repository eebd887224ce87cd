#include "engine/ui/TextEffect.h"

namespace isles {

void TextEffect::Describe(ClassInfo<TextEffect>& c) {
    c.Base<Component>().Builtin();
    c.Field("_style", &TextEffect::_style);
    c.Field("_color", &TextEffect::_color);
    c.Field("_distance", &TextEffect::_distance);
}

}  // namespace isles
