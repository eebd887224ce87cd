#include "engine/ui/Text.h"

namespace isles {

void Text::Describe(ClassInfo<Text>& c) {
    c.Base<Graphic>().Builtin();
    c.Field("_text", &Text::_text);
    c.Field("_fontSize", &Text::_fontSize);
    c.Field("_alignment", &Text::_alignment);
    c.Field("_bold", &Text::_bold);
}

}  // namespace isles
