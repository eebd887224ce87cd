#include "game/player/PlayerHaptics.h"

#include "engine/platform/Haptics.h"

namespace isles {

void PlayerSmallHaptic() {
    Haptics::LightImpact();
}

}  // namespace isles
