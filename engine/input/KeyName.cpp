#include "engine/input/KeyName.h"

#include <SDL.h>

namespace isles {

std::optional<std::string> CanonicalKeyName(std::string_view name) {
    // SDL's key name table needs no initialised video subsystem.
    SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) {
        return std::nullopt;
    }
    return std::string(SDL_GetKeyName(code));
}

}  // namespace isles
