#include "engine/ui/Image.h"

namespace isles {

void Image::Describe(ClassInfo<Image>& c) {
    c.Base<Graphic>().Builtin();
    c.Field("_sprite", &Image::_sprite);
    c.Field("_type", &Image::_type);
    c.Field("_fillMethod", &Image::_fillMethod);
    c.Field("_fillAmount", &Image::_fillAmount);
}

float Image::FillAmount() const {
    // Health bars pass current / full health, which is not a number when both are 0.
    return _fillAmount >= 0.0f ? Clamp01(_fillAmount) : 0.0f;
}

Rect Image::FilledRect(const Rect& rect) const {
    if (_type != ImageType::Filled) {
        return rect;
    }
    switch (_fillMethod) {
        case FillMethod::Horizontal:
            return {rect.x, rect.y, rect.width * FillAmount(), rect.height};
        case FillMethod::Vertical:
            return {rect.x, rect.y, rect.width, rect.height * FillAmount()};
        case FillMethod::Radial:
            break;
    }
    return rect;
}

}  // namespace isles
