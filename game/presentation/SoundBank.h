#pragma once

#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/audio/SoundTone.h"
#include "game/presentation/GameSound.h"

namespace isles {

// One effect of the bank: the tones that make it and its loudness in the mix.
struct SoundEffect {
    GameSound Sound = GameSound::Tap;
    std::vector<SoundTone> Tones;
    float Gain = 1.0f;

    static void Describe(RecordInfo<SoundEffect>& r) {
        r.Field("Sound", &SoundEffect::Sound)
            .Field("Tones", &SoundEffect::Tones)
            .Field("Gain", &SoundEffect::Gain);
    }
};

// The game's sound effects as data: each effect is synthesised from its tones when a level starts
// for the first time in a run, so no recorded sound ships with the game.
class SoundBank final : public ConfigAsset {
public:
    static void Describe(ClassInfo<SoundBank>& c);

    // The effect of a sound, or nullptr when the bank has none.
    const SoundEffect* Find(GameSound sound) const;

    std::vector<SoundEffect> Effects;
};

}  // namespace isles
