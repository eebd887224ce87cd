#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace isles {

// The sound card, fed by a mixer on SDL's audio thread. Only a session with a window opens one;
// headless runs never touch the sound card.
class AudioDevice {
public:
    // Opens the default output at the synthesiser's rate, mono; nullptr (and why) when there is none.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    explicit AudioDevice(std::uint32_t id) : _id(id) {}
    std::uint32_t _id;
};

}  // namespace isles
