#pragma once

#include <array>
#include <string>

#include "engine/core/EnumCodec.h"
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace isles {

// How an image covers its rectangle: whole, or a part of it given by the fill amount.
enum class ImageType { Simple, Filled };

// Which way a filled image grows: from the left edge, from the bottom edge, or round its centre.
enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct EnumNames<ImageType> {
    static constexpr EnumName<ImageType> kNames[] = {{ImageType::Simple, "Simple"},
                                                     {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr EnumName<FillMethod> kNames[] = {{FillMethod::Horizontal, "Horizontal"},
                                                      {FillMethod::Vertical, "Vertical"},
                                                      {FillMethod::Radial, "Radial"}};
};

// A coloured picture on an element's rectangle. Pictures are icons the renderer draws in code,
// named by string ("circle", "rounded", "hand", "coin", "wood", "stone", "coal"); no name is a
// plain coloured rectangle. Images stop the pointer's ray cast unless told not to.
class Image final : public Graphic {
public:
    Image() : Graphic(Color::White(), true) {}
    static void Describe(ClassInfo<Image>& c);

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // The fill as shown, limited to 0..1; a value that is not a number shows empty.
    float FillAmount() const;
    // Takes any value; what is shown is limited as FillAmount says.
    void SetFillAmount(float amount) { _fillAmount = amount; }
    // The part of a rectangle the image covers: a filled image grows from the left edge
    // (horizontal) or the bottom edge (vertical); a radial fill and a simple image cover all of it,
    // a radial fill showing FillAmount of a full turn.
    Rect FilledRect(const Rect& rect) const;

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
};

}  // namespace isles
