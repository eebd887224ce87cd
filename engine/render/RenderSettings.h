#pragma once

namespace isles {

// Which shadows the renderer draws, as the game's quality setting chooses.
enum class ShadowQuality { Disable, HardOnly, All };

// Process-wide rendering settings a game sets at start-up (the boot scene turns shadows on).
struct RenderSettings {
    static ShadowQuality& Shadows() {
        static ShadowQuality shadows = ShadowQuality::All;
        return shadows;
    }
};

}  // namespace isles
