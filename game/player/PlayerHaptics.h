#pragma once

namespace isles {

// The light haptic pulse the character plays on a hit taken, a swing that lands and a shot.
// Goes through the player's haptics setting where the game has one.
void PlayerSmallHaptic();

}  // namespace isles
