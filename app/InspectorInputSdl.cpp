#include "app/InspectorInputSdl.h"

#include <utility>

namespace isles {

void InspectorInputSdl::Take(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        _pending.text += event.text.text;
    } else if (event.type == SDL_MOUSEWHEEL) {
        _pending.wheel += static_cast<float>(event.wheel.y);
    }
}

InspectorInput InspectorInputSdl::Frame(int windowHeight) {
    InspectorInput input = std::exchange(_pending, InspectorInput{});
    int x = 0, y = 0;
    Uint32 buttons = SDL_GetMouseState(&x, &y);
    input.pointer = {static_cast<float>(x), static_cast<float>(windowHeight - y)};
    input.buttons = {(buttons & SDL_BUTTON_LMASK) != 0, (buttons & SDL_BUTTON_RMASK) != 0,
                     (buttons & SDL_BUTTON_MMASK) != 0};
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const std::pair<InspectorKey, SDL_Scancode> map[] = {
        {InspectorKey::Tab, SDL_SCANCODE_TAB},
        {InspectorKey::Left, SDL_SCANCODE_LEFT},
        {InspectorKey::Right, SDL_SCANCODE_RIGHT},
        {InspectorKey::Up, SDL_SCANCODE_UP},
        {InspectorKey::Down, SDL_SCANCODE_DOWN},
        {InspectorKey::Home, SDL_SCANCODE_HOME},
        {InspectorKey::End, SDL_SCANCODE_END},
        {InspectorKey::Delete, SDL_SCANCODE_DELETE},
        {InspectorKey::Backspace, SDL_SCANCODE_BACKSPACE},
        {InspectorKey::Enter, SDL_SCANCODE_RETURN},
        {InspectorKey::Escape, SDL_SCANCODE_ESCAPE},
        {InspectorKey::A, SDL_SCANCODE_A},
        {InspectorKey::C, SDL_SCANCODE_C},
        {InspectorKey::V, SDL_SCANCODE_V},
        {InspectorKey::X, SDL_SCANCODE_X},
        {InspectorKey::Z, SDL_SCANCODE_Z},
    };
    for (const auto& [key, scancode] : map) {
        input.SetKey(key, keys[scancode] != 0);
    }
    SDL_Keymod mods = SDL_GetModState();
    input.ctrl = (mods & KMOD_CTRL) != 0;
    input.shift = (mods & KMOD_SHIFT) != 0;
    input.alt = (mods & KMOD_ALT) != 0;
    return input;
}

}  // namespace isles
