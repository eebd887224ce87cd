#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace isles {

// A line or block of text on an element's rectangle. Texts let the pointer pass unless marked
// as ray cast targets, so that labels over the game do not count as interface under the finger.
class Text final : public Graphic {
public:
    Text() : Graphic(Color(0.196f, 0.196f, 0.196f), false) {}
    static void Describe(ClassInfo<Text>& c);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Height of a line in canvas units.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _bold = false;
};

}  // namespace isles
