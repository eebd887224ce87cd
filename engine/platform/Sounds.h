#pragma once

#include <string>
#include <vector>

namespace isles {

// The game's sound output. Effects are registered once by name as synthesised samples; playing
// one records it (it shows in the events file as kind "sound") and, when a sound card was opened,
// mixes it in on the audio thread. Headless runs open no card and so only record.
class Sounds {
public:
    // Keeps the samples under a name for the rest of the run. A name already registered keeps
    // its first samples, which may be playing at that moment.
    static void Register(const std::string& name, std::vector<float> samples);
    static bool IsRegistered(const std::string& name);
    // Starts the named effect at a gain from 0 to 1; an unknown name is logged once and skipped.
    static void Play(const std::string& name, float gain = 1.0f);
    // Opens the default sound card; false (and logged) when there is none, and play goes on silent.
    static bool OpenDevice();
    static void CloseDevice();
};

}  // namespace isles
