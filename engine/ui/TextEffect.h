#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/Math.h"

namespace isles {

// How a text is set off from the scene behind it.
enum class TextEffectStyle {
    // One copy of the text in the effect colour, offset by the distance.
    Shadow,
    // Copies all round the text at the distance: a thin border.
    Outline,
};

template <>
struct EnumNames<TextEffectStyle> {
    static constexpr EnumName<TextEffectStyle> kNames[] = {{TextEffectStyle::Shadow, "Shadow"},
                                                           {TextEffectStyle::Outline, "Outline"}};
};

// Makes the Text on the same object readable over a busy 3D scene with a dark shadow or outline
// drawn under it. The effect's alpha is multiplied by the text's own alpha.
class TextEffect final : public Component {
public:
    static void Describe(ClassInfo<TextEffect>& c);

    TextEffectStyle Style() const { return _style; }
    void SetStyle(TextEffectStyle style) { _style = style; }
    Color EffectColor() const { return _color; }
    void SetEffectColor(Color color) { _color = color; }
    // Offset of the copies in canvas units, x to the right and y up; an outline uses its size
    // on each side.
    Vec2 Distance() const { return _distance; }
    void SetDistance(Vec2 distance) { _distance = distance; }

private:
    TextEffectStyle _style = TextEffectStyle::Outline;
    Color _color{0.0f, 0.0f, 0.0f, 0.6f};
    Vec2 _distance{2.0f, -2.0f};
};

}  // namespace isles
