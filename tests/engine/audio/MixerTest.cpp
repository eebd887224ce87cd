#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/support/AllocationCounter.h"

namespace isles {
namespace {

TEST(MixerTest, VoicesAddUpScaledAndEndWithTheirClip) {
    Mixer mixer;
    std::vector<float> a(6, 0.25f);
    std::vector<float> b(3, 0.5f);
    ASSERT_TRUE(mixer.Play(a.data(), a.size(), 1.0f));
    ASSERT_TRUE(mixer.Play(b.data(), b.size(), 0.5f));
    float out[4];
    mixer.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[3], 0.25f) << "the short clip has ended";
    EXPECT_EQ(mixer.SoundingVoices(), 1u);
    mixer.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    EXPECT_EQ(mixer.SoundingVoices(), 0u);
}

TEST(MixerTest, LoudMixesStayInRangeAndTheMasterGainScalesThem) {
    Mixer mixer;
    std::vector<float> loud(4, 0.9f);
    for (int i = 0; i < 3; ++i) {
        mixer.Play(loud.data(), loud.size(), 1.0f);
    }
    float out[2];
    mixer.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    mixer.SetMasterGain(0.0f);
    mixer.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
}

TEST(MixerTest, ARequestBeyondTheVoicesReplacesTheOneThatPlayedLongest) {
    Mixer mixer;
    std::vector<float> old(100, 0.1f);
    std::vector<float> clip(100, 0.0f);
    float out[10];
    mixer.Play(old.data(), old.size(), 1.0f);
    mixer.Mix(out, 10);
    for (std::size_t i = 1; i < Mixer::kVoices; ++i) {
        mixer.Play(clip.data(), clip.size(), 1.0f);
    }
    mixer.Mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 0.1f) << "every voice is busy, the oldest still sounds";
    mixer.Play(clip.data(), clip.size(), 1.0f);
    mixer.Mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f) << "the newest request took the oldest voice";
    EXPECT_EQ(mixer.SoundingVoices(), Mixer::kVoices);
}

TEST(MixerTest, AFullQueueRefusesAndMixingNeverAllocates) {
    Mixer mixer;
    std::vector<float> clip(2048, 0.1f);
    std::vector<float> out(512);
    std::size_t accepted = 0;
    while (mixer.Play(clip.data(), clip.size(), 1.0f)) {
        ++accepted;
    }
    EXPECT_EQ(accepted, Mixer::kPendingRequests);
    testing::AllocationCounter allocations;
    for (int block = 0; block < 8; ++block) {
        mixer.Mix(out.data(), out.size());
        mixer.Play(clip.data(), clip.size(), 0.5f);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace isles
