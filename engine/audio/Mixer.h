#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace isles {

// Mixes short mono clips into an output buffer. `Play` is called on the main thread and `Mix` on
// the audio thread; they meet only in a fixed ring of requests, so neither waits for the other
// and mixing never allocates. Clip samples must stay alive and unchanged while they may play.
class Mixer {
public:
    // Clips sounding at once; a request beyond this replaces the voice that has played longest.
    static constexpr std::size_t kVoices = 16;
    // Requests waiting for the audio thread; a request beyond this is dropped.
    static constexpr std::size_t kPendingRequests = 64;

    // Asks for a clip to start at the next mix; false when too many requests are waiting.
    bool Play(const float* samples, std::size_t length, float gain);
    // Fills `frames` mono samples: starts the waiting requests, then sums every sounding voice,
    // scaled by the master gain and kept within [-1, 1].
    void Mix(float* out, std::size_t frames);
    // Scales everything mixed from now on (the sound switch sets 0 or 1).
    void SetMasterGain(float gain) { _masterGain.store(gain, std::memory_order_relaxed); }
    // Voices still sounding after the last mix (read on the audio thread, or while it is stopped).
    std::size_t SoundingVoices() const;

private:
    struct Request {
        const float* samples = nullptr;
        std::size_t length = 0;
        float gain = 0.0f;
    };
    struct Voice {
        const float* samples = nullptr;
        std::size_t length = 0;
        std::size_t position = 0;
        float gain = 0.0f;
    };

    void Start(const Request& request);

    std::array<Request, kPendingRequests> _requests{};
    std::atomic<std::uint32_t> _written{0};
    std::atomic<std::uint32_t> _read{0};
    std::array<Voice, kVoices> _voices{};
    std::atomic<float> _masterGain{1.0f};
};

}  // namespace isles
