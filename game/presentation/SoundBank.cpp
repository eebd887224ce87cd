#include "game/presentation/SoundBank.h"

namespace isles {

void SoundBank::Describe(ClassInfo<SoundBank>& c) {
    c.Base<ConfigAsset>();
    c.Field("Effects", &SoundBank::Effects);
}

const SoundEffect* SoundBank::Find(GameSound sound) const {
    for (const SoundEffect& effect : Effects) {
        if (effect.Sound == sound) {
            return &effect;
        }
    }
    return nullptr;
}

}  // namespace isles
