#pragma once

#include <cstdint>

#include "engine/core/EnumCodec.h"
#include "engine/core/FieldCodec.h"

namespace isles {

// The shape of one oscillator period.
enum class Waveform : std::int32_t { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

template <>
struct EnumNames<Waveform> {
    static constexpr EnumName<Waveform> kNames[] = {{Waveform::Sine, "Sine"},
                                                    {Waveform::Square, "Square"},
                                                    {Waveform::Triangle, "Triangle"},
                                                    {Waveform::Saw, "Saw"},
                                                    {Waveform::Noise, "Noise"}};
};

// One voice of a synthesised effect: an oscillator gliding from one pitch to another under a
// linear attack and an exponential fall, through a one-pole low-pass filter. An effect is a few
// of these, each starting at its own moment.
struct SoundTone {
    Waveform Wave = Waveform::Sine;
    // Pitch at the start and at the end of the tone, in hertz; the glide between is exponential.
    float FromHz = 440.0f;
    float ToHz = 440.0f;
    // Seconds from the start of the effect to the start of this tone.
    float Start = 0.0f;
    // Seconds the tone lasts, attack included.
    float Duration = 0.2f;
    // Seconds of the linear rise to full level.
    float Attack = 0.005f;
    // Peak level, 0 to 1.
    float Volume = 0.5f;
    // Share of white noise mixed into the oscillator, 0 to 1.
    float Noise = 0.0f;
    // Corner of the low-pass filter in hertz; 0 leaves the tone unfiltered.
    float CutoffHz = 0.0f;

    static void Describe(RecordInfo<SoundTone>& r) {
        r.Field("Wave", &SoundTone::Wave)
            .Field("FromHz", &SoundTone::FromHz)
            .Field("ToHz", &SoundTone::ToHz)
            .Field("Start", &SoundTone::Start)
            .Field("Duration", &SoundTone::Duration)
            .Field("Attack", &SoundTone::Attack)
            .Field("Volume", &SoundTone::Volume)
            .Field("Noise", &SoundTone::Noise)
            .Field("CutoffHz", &SoundTone::CutoffHz);
    }
};

}  // namespace isles
