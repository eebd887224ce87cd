/*
 * Connects a Mixer to SDL's default audio output: Open starts the audio subsystem and a device
 * whose callback pulls samples from the mixer, and the destructor undoes both. SDL holds the mixer
 * by plain pointer, so it must outlive the device.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include "engine/audio/Synth.h"

namespace isles {

namespace {

void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                    static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Synth::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    // About 12 ms at 44.1 kHz: short enough that a hit is heard with the swing.
    wanted.samples = 512;
    wanted.callback = FillFromMixer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        error = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A newly opened SDL device is paused; the callback runs for real output only after this.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id));
}

AudioDevice::~AudioDevice() {
    // Closing comes first because it ends the callback, and with it the use of the mixer.
    SDL_CloseAudioDevice(_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace isles
