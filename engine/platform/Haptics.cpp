#include "engine/platform/Haptics.h"

#include "engine/platform/PlatformCalls.h"

namespace isles {

namespace {
int pulses = 0;
}

void Haptics::LightImpact() {
    ++pulses;
    PlatformCalls::Record("haptic", "LightImpact", nlohmann::json::object());
}

int Haptics::PulseCount() {
    return pulses;
}

}  // namespace isles
