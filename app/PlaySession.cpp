#include "app/PlaySession.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/ProcessClock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Sounds.h"

namespace isles {

namespace {
// A frame longer than this (a stall, a breakpoint) is simulated as this long.
constexpr float kLongestFrame = 0.1f;
}  // namespace

std::unique_ptr<PlaySession> PlaySession::Start(const HostOptions& host, int width, int height,
                                                const std::string& eventsPath) {
    std::unique_ptr<PlaySession> session(new PlaySession());
    std::string error;
    session->_window = Window::Open("Isles", width, height, error);
    if (!session->_window) {
        std::cerr << "isles: " << error << "\n";
        return nullptr;
    }
    session->_view = std::make_unique<WorldView>(session->_window->Gl());
    if (!session->_view->Init(error)) {
        std::cerr << "isles: " << error << "\n";
        return nullptr;
    }
    if (!eventsPath.empty() && !EventLog::Open(eventsPath, session->_world)) {
        std::cerr << "isles: cannot write the events file " << eventsPath << "\n";
        return nullptr;
    }
    // The game is laid out on the window from its first frame, and a recording takes its size.
    Input::Of(session->_world).SetScreenSize(session->_window->Width(), session->_window->Height());
    if (!session->_host.Start(host)) {
        std::cerr << "isles: the game could not start (see the errors above)\n";
        return nullptr;
    }
    Sounds::OpenDevice();
    SDL_StartTextInput();
    session->_previous = SDL_GetPerformanceCounter();
    return session;
}

bool PlaySession::Frame(std::optional<float> fixedDelta) {
    Input& input = Input::Of(_world);
    Inspector& inspector = _view->GetInspector();
    // Escape is noted apart: the pump's own answer (the window still open) would overwrite it.
    bool quitAsked = false;
    bool windowOpen = _window->PumpEvents([&](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !inspector.WantsKeyboard()) {
            quitAsked = true;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
            inspector.Toggle();
        }
        _inspectorInput.Take(event);
        // What the inspector's windows use does not reach the game.
        bool pointerEvent = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                            event.type == SDL_MOUSEMOTION;
        bool keyEvent = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
        if ((pointerEvent && inspector.WantsPointer()) || (keyEvent && inspector.WantsKeyboard())) {
            return;
        }
        _source.Feed(input, event);
    });
    int width = _window->Width();
    int height = _window->Height();
    input.SetScreenSize(width, height);
    const Time& time = _world.GetTime();
    _window->SetVSync(time.vSyncCount > 0);

    Uint64 now = SDL_GetPerformanceCounter();
    float measured =
        std::min(static_cast<float>(now - _previous) / static_cast<float>(_frequency), kLongestFrame);
    _previous = now;
    float delta = fixedDelta.value_or(measured);
    _world.Step(delta);
    inspector.Feed(_inspectorInput.Frame(height), static_cast<float>(height));
    _view->Draw(_world, width, height, delta);
    _window->Present();
    if (time.frameCount == 1) {
        auto shown = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                           _launched);
        Log::Info("First frame shown {} ms after launch", shown.count());
    }
    return windowOpen && !quitAsked;
}

PlaySession::~PlaySession() {
    Sounds::CloseDevice();
}

double PlaySession::SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _launched).count();
}

}  // namespace isles
