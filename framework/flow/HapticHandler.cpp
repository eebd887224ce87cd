#include "framework/flow/HapticHandler.h"

#include "engine/platform/Haptics.h"
#include "framework/flow/SettingsHandler.h"

namespace isles {

void HapticHandler::SmallHaptic() {
    if (SettingsHandler::IsHaptic()) {
        Haptics::LightImpact();
    }
}

}  // namespace isles
