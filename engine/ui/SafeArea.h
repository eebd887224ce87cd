#pragma once

#include "engine/core/Component.h"

namespace isles {

// Keeps an element clear of the screen's top and bottom edges, where a phone's notch, status bar,
// rounded corners and home bar sit. At its start it moves an element anchored to the top edge down
// by the top margin and one anchored to the bottom edge up by the bottom margin; an element
// stretched from bottom to top is inset by both. Margins are in canvas units, so they scale with
// the rest of the layout.
class SafeArea final : public Component {
public:
    static void Describe(ClassInfo<SafeArea>& c);

    float Top() const { return _top; }
    float Bottom() const { return _bottom; }

    void Awake() override;

private:
    float _top = 40.0f;
    float _bottom = 24.0f;
};

}  // namespace isles
