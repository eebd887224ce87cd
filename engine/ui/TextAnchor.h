#pragma once

#include <array>

#include "engine/core/EnumCodec.h"
#include "engine/core/Math.h"

namespace isles {

// Where content sits in its box: text in its rectangle, a row of children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr std::array kTextAnchorNames{
    EnumName<TextAnchor>{TextAnchor::UpperLeft, "UpperLeft"},
    EnumName<TextAnchor>{TextAnchor::UpperCenter, "UpperCenter"},
    EnumName<TextAnchor>{TextAnchor::UpperRight, "UpperRight"},
    EnumName<TextAnchor>{TextAnchor::MiddleLeft, "MiddleLeft"},
    EnumName<TextAnchor>{TextAnchor::MiddleCenter, "MiddleCenter"},
    EnumName<TextAnchor>{TextAnchor::MiddleRight, "MiddleRight"},
    EnumName<TextAnchor>{TextAnchor::LowerLeft, "LowerLeft"},
    EnumName<TextAnchor>{TextAnchor::LowerCenter, "LowerCenter"},
    EnumName<TextAnchor>{TextAnchor::LowerRight, "LowerRight"},
};
template <>
struct FieldCodec<TextAnchor> : EnumFieldCodec<TextAnchor, kTextAnchorNames> {};

// The share of the free space that goes before the content: x 0 left, 0.5 centre, 1 right;
// y 0 bottom, 0.5 middle, 1 top.
inline constexpr Vec2 AlignmentOf(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace isles
