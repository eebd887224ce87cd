#pragma once

namespace isles {

// The game's one call for a short vibration.
class HapticHandler {
public:
    // One light-impact pulse while the player's haptics setting is on; nothing otherwise.
    static void SmallHaptic();
};

}  // namespace isles
