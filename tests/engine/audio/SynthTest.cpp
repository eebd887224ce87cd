#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/Synth.h"

namespace isles {
namespace {

int SignChanges(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) {
            ++changes;
        }
    }
    return changes;
}

TEST(SynthTest, AToneLastsItsTimeAtItsPitchAndFadesOutWithoutAClick) {
    SoundTone tone;
    tone.FromHz = tone.ToHz = 440.0f;
    tone.Duration = 0.5f;
    tone.Volume = 0.8f;
    std::vector<float> samples = Synth::Render({&tone, 1}, 44100);
    ASSERT_EQ(samples.size(), 22050u);
    // A 440 Hz sine crosses zero 880 times a second.
    EXPECT_NEAR(SignChanges(samples, 0, 22050), 440, 2);
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_LE(peak, 0.8f);
    EXPECT_GT(peak, 0.7f);
    EXPECT_LT(std::abs(samples.back()), 0.001f) << "the fall reaches silence at the end";
}

TEST(SynthTest, AGlideRisesFromItsFirstPitchToItsLast) {
    SoundTone tone;
    tone.Wave = Waveform::Square;
    tone.FromHz = 200.0f;
    tone.ToHz = 800.0f;
    tone.Duration = 1.0f;
    std::vector<float> samples = Synth::Render({&tone, 1}, 44100);
    int early = SignChanges(samples, 0, 4410);
    int late = SignChanges(samples, 39690, 44100);
    // Over the first and last tenth the pitch is about 230 and 700 Hz.
    EXPECT_NEAR(early, 2 * 230 / 10, 6);
    EXPECT_NEAR(late, 2 * 700 / 10, 10);
}

TEST(SynthTest, TonesStartAtTheirMomentsAndTheSameTonesGiveTheSameSamples) {
    SoundTone first;
    first.Wave = Waveform::Noise;
    first.Duration = 0.1f;
    SoundTone second;
    second.Start = 0.3f;
    second.Duration = 0.1f;
    std::vector<SoundTone> tones{first, second};
    std::vector<float> samples = Synth::Render(tones, 1000);
    ASSERT_EQ(samples.size(), 400u);
    EXPECT_TRUE(std::all_of(samples.begin() + 100, samples.begin() + 300, [](float s) { return s == 0.0f; }))
        << "silence between the tones";
    EXPECT_TRUE(std::any_of(samples.begin() + 300, samples.end(), [](float s) { return s != 0.0f; }));
    EXPECT_EQ(Synth::Render(tones, 1000), samples);
}

TEST(SynthTest, ToneThatCannotSoundIsNamedAndLeftOut) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        SoundTone tone;
    };
    auto with = [](auto change) {
        SoundTone tone;
        change(tone);
        return tone;
    };
    const Case cases[] = {
        {"negative start", with([](SoundTone& t) { t.Start = -1.0f; })},
        {"zero duration", with([](SoundTone& t) { t.Duration = 0.0f; })},
        {"endless", with([](SoundTone& t) { t.Duration = inf; })},
        {"past the longest effect", with([](SoundTone& t) { t.Start = 3.9f; })},
        {"attack beyond the tone", with([](SoundTone& t) { t.Attack = 1.0f; })},
        {"pitch below hearing", with([](SoundTone& t) { t.FromHz = 5.0f; })},
        {"pitch not a number", with([](SoundTone& t) { t.ToHz = std::nanf(""); })},
        {"too loud", with([](SoundTone& t) { t.Volume = 2.0f; })},
        {"negative noise", with([](SoundTone& t) { t.Noise = -0.5f; })},
        {"filter beyond hearing", with([](SoundTone& t) { t.CutoffHz = 1e9f; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Synth::Check(c.tone), "");
        EXPECT_TRUE(Synth::Render({&c.tone, 1}).empty());
    }
    EXPECT_EQ(Synth::Check(SoundTone{}), "");
}

}  // namespace
}  // namespace isles
