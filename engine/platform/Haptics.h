#pragma once

namespace isles {

// The device's haptic feedback. This is the one place a phone build plays its light-impact pulse;
// the pulse is recorded (and shows in the events file), and in a browser the phone vibrates.
class Haptics {
public:
    // Plays one short, light-impact pulse.
    static void LightImpact();
    // Pulses played since the start of the run.
    static int PulseCount();
};

}  // namespace isles
