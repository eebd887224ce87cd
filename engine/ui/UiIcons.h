#pragma once

#include <string_view>

#include "engine/ui/UiPen.h"

namespace isles {

// Pictures the interface draws in code, named by the sprite an image gives: "coin", "wood",
// "stone", "coal", "hand", "heart", "gear" and "play". Each is drawn in a square design space of
// kIconDesignSize units (y down) with its own colours, which the pen's tint multiplies, so that
// a white image shows the picture as it is. "gear", "play" and "hand" are white pictures meant to
// be tinted.
inline constexpr float kIconDesignSize = 100.0f;

// True for a sprite name that is one of the pictures.
bool IsIcon(std::string_view sprite);
// Draws the picture into the pen's design space; false (and nothing drawn) for another name.
bool DrawIcon(std::string_view sprite, const UiPen& pen);

}  // namespace isles
