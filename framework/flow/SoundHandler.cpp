#include "framework/flow/SoundHandler.h"

#include "engine/platform/Sounds.h"
#include "framework/flow/SettingsHandler.h"

namespace isles {

void SoundHandler::Play(const std::string& name, float gain) {
    if (SettingsHandler::IsSound()) {
        Sounds::Play(name, gain);
    }
}

}  // namespace isles
