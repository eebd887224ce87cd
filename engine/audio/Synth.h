#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundTone.h"

namespace isles {

// Turns tone descriptions into mono samples in [-1, 1]. Done once at start-up, never while
// mixing. The same tones always give the same samples (the noise has a fixed seed).
class Synth {
public:
    static constexpr int kSampleRate = 44100;
    // The longest effect rendered; longer tones are cut there.
    static constexpr float kLongestSeconds = 4.0f;

    // Renders the tones mixed together, as long as the latest-ending tone.
    static std::vector<float> Render(std::span<const SoundTone> tones, int sampleRate = kSampleRate);
    // Why a tone cannot be rendered (a negative or non-finite time, a pitch out of the audible
    // range, a level outside 0 to 1), or an empty string when it can.
    static std::string Check(const SoundTone& tone);
};

}  // namespace isles
