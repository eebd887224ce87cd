#include "engine/platform/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/platform/PlatformCalls.h"

namespace isles {

namespace {
int pulses = 0;
#ifdef __EMSCRIPTEN__
// About as long as a phone's light-impact tap.
constexpr int kLightImpactMilliseconds = 10;
#endif
}  // namespace

void Haptics::LightImpact() {
    ++pulses;
    PlatformCalls::Record("haptic", "LightImpact", nlohmann::json::object());
#ifdef __EMSCRIPTEN__
    // Browsers without a vibrator (and node) have no navigator.vibrate; there the pulse is only
    // recorded, as on the desktop.
    // clang-format off
    EM_ASM({
        if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate($0);
    }, kLightImpactMilliseconds);
    // clang-format on
#endif
}

int Haptics::PulseCount() {
    return pulses;
}

}  // namespace isles
