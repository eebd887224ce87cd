#pragma once

#include <imgui.h>

#include "engine/core/Math.h"

namespace isles {

// A colour as ImGui's draw lists take it: 8 bits a channel, each limited to 0..1 first.
inline ImU32 OverlayColor(Color c) {
    auto channel = [](float v) { return static_cast<unsigned>(Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

}  // namespace isles
