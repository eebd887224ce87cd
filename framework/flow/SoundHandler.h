#pragma once

#include <string>

namespace isles {

// The game's one call for a sound effect.
class SoundHandler {
public:
    // Plays the named effect while the player's sound setting is on; nothing otherwise.
    static void Play(const std::string& name, float gain = 1.0f);
};

}  // namespace isles
