/*
 * Renders a list of SoundTone descriptions into one mono sample buffer. Render skips the tones
 * that Check refuses, sizes the buffer to the latest end among the rest, lets RenderTone add each
 * one in at its own start, and clamps the sum. RenderTone relies on Check having passed: its casts
 * and logarithm need finite, non-negative times and positive pitches.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace isles {

namespace {

constexpr float kLowestHz = 20.0f;
constexpr float kHighestHz = 20000.0f;

bool Finite(float value) {
    return std::isfinite(value);
}

// A small fixed-seed generator, so rendered noise is the same on every run and platform.
class NoiseSource {
public:
    // Xorshift never reaches zero from a non-zero state. Dividing by 2^31 and subtracting 1 maps
    // the 32-bit range onto -1 to 1.
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state = 0x9E3779B9u;
};

// phase must lie in [0, 1), where RenderTone's wrapping keeps it. The triangle climbs from -1 at 0
// through 0 at 0.25 to 1 at 0.5, then falls back.
float Oscillator(Waveform wave, float phase, NoiseSource& noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Waveform::Saw:
            return 2.0f * phase - 1.0f;
        case Waveform::Noise:
            return noise.Next();
    }
    return 0.0f;
}

void RenderTone(const SoundTone& tone, int sampleRate, std::vector<float>& out) {
    auto first = static_cast<std::size_t>(tone.Start * static_cast<float>(sampleRate));
    auto count = static_cast<std::size_t>(tone.Duration * static_cast<float>(sampleRate));
    if (first >= out.size() || count == 0) {
        return;
    }
    count = std::min(count, out.size() - first);
    const float rate = static_cast<float>(sampleRate);
    // At least one sample of attack avoids a division by zero; with Attack 0 the first sample is
    // silent and the second has full level.
    const float attackSamples = std::max(1.0f, tone.Attack * rate);
    // The fall reaches about -60 dB at the tone's end, so no tone ends with a click.
    const float fallPerSample = std::log(0.001f) / std::max(1.0f, static_cast<float>(count) - attackSamples);
    // The pitch changes by an equal ratio per sample: from 440 to 880 Hz the halfway pitch is
    // about 622 Hz, not 660.
    const float glide = std::log(tone.ToHz / tone.FromHz) / static_cast<float>(count);
    // A coefficient of 1 makes filtered equal to raw, so a tone without a cutoff passes unchanged.
    float filterCoefficient = 1.0f;
    if (tone.CutoffHz > 0.0f) {
        filterCoefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.CutoffHz / rate);
    }
    NoiseSource noise;
    float phase = 0.0f;
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i);
        float level = t < attackSamples ? t / attackSamples : std::exp(fallPerSample * (t - attackSamples));
        float frequency = tone.FromHz * std::exp(glide * t);
        float raw = Oscillator(tone.Wave, phase, noise);
        if (tone.Noise > 0.0f) {
            raw = raw * (1.0f - tone.Noise) + noise.Next() * tone.Noise;
        }
        filtered += filterCoefficient * (raw - filtered);
        out[first + i] += filtered * level * tone.Volume;
        // Adding up the phase step by step, instead of computing it from t, keeps the wave
        // continuous while the pitch glides.
        phase += frequency / rate;
        phase -= std::floor(phase);
    }
}

}  // namespace

std::string Synth::Check(const SoundTone& tone) {
    // The finite tests are needed because comparisons with NaN are false and would let it through.
    if (!Finite(tone.Start) || tone.Start < 0.0f || !Finite(tone.Duration) || tone.Duration <= 0.0f ||
        tone.Start + tone.Duration > kLongestSeconds) {
        return "the tone must start at 0 s or later and end by " + std::to_string(kLongestSeconds) + " s";
    }
    if (!Finite(tone.Attack) || tone.Attack < 0.0f || tone.Attack > tone.Duration) {
        return "the attack must lie between 0 and the tone's duration";
    }
    for (float hz : {tone.FromHz, tone.ToHz}) {
        if (!Finite(hz) || hz < kLowestHz || hz > kHighestHz) {
            return "pitches must lie between 20 and 20000 Hz";
        }
    }
    if (!Finite(tone.Volume) || tone.Volume < 0.0f || tone.Volume > 1.0f || !Finite(tone.Noise) ||
        tone.Noise < 0.0f || tone.Noise > 1.0f) {
        return "volume and noise must lie between 0 and 1";
    }
    if (!Finite(tone.CutoffHz) || tone.CutoffHz < 0.0f || tone.CutoffHz > kHighestHz) {
        return "the filter's corner must lie between 0 and 20000 Hz";
    }
    return {};
}

std::vector<float> Synth::Render(std::span<const SoundTone> tones, int sampleRate) {
    float end = 0.0f;
    for (const SoundTone& tone : tones) {
        if (Check(tone).empty()) {
            end = std::max(end, tone.Start + tone.Duration);
        }
    }
    // When no tone is accepted, end stays 0 and the result is empty.
    std::vector<float> samples(static_cast<std::size_t>(end * static_cast<float>(sampleRate)), 0.0f);
    for (const SoundTone& tone : tones) {
        if (Check(tone).empty()) {
            RenderTone(tone, sampleRate, samples);
        }
    }
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return samples;
}

}  // namespace isles
