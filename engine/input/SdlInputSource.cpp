#include "engine/input/SdlInputSource.h"

#include <algorithm>

namespace isles {

Vec2 SdlInputSource::OnScreen(const Input& input, Vec2 at) {
    return {std::clamp(at.x, 0.0f, static_cast<float>(input.ScreenWidth())),
            std::clamp(at.y, 0.0f, static_cast<float>(input.ScreenHeight()))};
}

Vec2 SdlInputSource::FromWindow(const Input& input, int x, int y) {
    return OnScreen(input, {static_cast<float>(x), static_cast<float>(input.ScreenHeight() - 1 - y)});
}

Vec2 SdlInputSource::FromTouch(const Input& input, float x, float y) {
    return OnScreen(input, {x * static_cast<float>(input.ScreenWidth()),
                            (1.0f - y) * static_cast<float>(input.ScreenHeight())});
}

bool SdlInputSource::Feed(Input& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            Vec2 at = FromWindow(input, button.x, button.y);
            input.Feed(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Down(at) : InputEvent::Up(at));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            input.Feed(InputEvent::Move(FromWindow(input, event.motion.x, event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return FeedFinger(input, event.tfinger, event.type);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            // Held keys repeat; only the first press is a key going down.
            if (event.key.repeat || !name || !*name) {
                return false;
            }
            input.Feed(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(name) : InputEvent::KeyUp(name));
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) {
                return false;
            }
            input.SetScreenSize(event.window.data1, event.window.data2);
            return true;
        default:
            return false;
    }
}

bool SdlInputSource::FeedFinger(Input& input, const SDL_TouchFingerEvent& finger, Uint32 type) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return false;
    }
    Vec2 at = FromTouch(input, finger.x, finger.y);
    if (type == SDL_FINGERDOWN) {
        if (_primaryFinger) {
            return false;
        }
        _primaryFinger = finger.fingerId;
        input.Feed(InputEvent::Down(at));
        return true;
    }
    if (!_primaryFinger || *_primaryFinger != finger.fingerId) {
        return false;
    }
    if (type == SDL_FINGERUP) {
        _primaryFinger.reset();
        input.Feed(InputEvent::Up(at));
    } else {
        input.Feed(InputEvent::Move(at));
    }
    return true;
}

}  // namespace isles
