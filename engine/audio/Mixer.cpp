/*
 * Hands clips from one thread to another through a ring and sums them there. Play fills a slot and
 * moves _written; Mix drains the slots through Start, moves _read, then adds up the voices. Each
 * counter has a single writer, which is what lets the ring work without a lock.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace isles {

bool Mixer::Play(const float* samples, std::size_t length, float gain) {
    if (!samples || length == 0) {
        return true;
    }
    std::uint32_t written = _written.load(std::memory_order_relaxed);
    std::uint32_t read = _read.load(std::memory_order_acquire);
    // The counters are never reduced, and unsigned subtraction survives their wrap: read at
    // 4294967290 and written at 4 still gives 10 waiting.
    if (written - read >= kPendingRequests) {
        return false;
    }
    _requests[written % kPendingRequests] = Request{samples, length, gain};
    // Release publishes the filled slot, so Mix's acquire load cannot see the new count before the
    // request itself.
    _written.store(written + 1, std::memory_order_release);
    return true;
}

void Mixer::Start(const Request& request) {
    Voice* chosen = nullptr;
    for (Voice& voice : _voices) {
        if (!voice.samples) {
            chosen = &voice;
            break;
        }
        if (!chosen || voice.position > chosen->position) {
            chosen = &voice;
        }
    }
    *chosen = Voice{request.samples, request.length, 0, request.gain};
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::uint32_t read = _read.load(std::memory_order_relaxed);
    std::uint32_t written = _written.load(std::memory_order_acquire);
    for (; read != written; ++read) {
        Start(_requests[read % kPendingRequests]);
    }
    // Gives the slots back only after their requests are copied into voices, so Play cannot
    // overwrite one still being read.
    _read.store(read, std::memory_order_release);

    std::fill(out, out + frames, 0.0f);
    for (Voice& voice : _voices) {
        if (!voice.samples) {
            continue;
        }
        std::size_t count = std::min(frames, voice.length - voice.position);
        const float* source = voice.samples + voice.position;
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += source[i] * voice.gain;
        }
        voice.position += count;
        if (voice.position >= voice.length) {
            voice = Voice{};
        }
    }
    float master = _masterGain.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
    }
}

std::size_t Mixer::SoundingVoices() const {
    return static_cast<std::size_t>(std::count_if(
        _voices.begin(), _voices.end(), [](const Voice& voice) { return voice.samples != nullptr; }));
}

}  // namespace isles
