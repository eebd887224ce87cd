#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/GameHost.h"
#include "app/InspectorInputSdl.h"
#include "engine/core/World.h"
#include "engine/editor/WorldView.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Window.h"

namespace isles {

// One game played in a window: the window, its view, the world and the way input reaches them,
// advanced a frame at a time by whoever owns the loop (the desktop's own loop, or the browser's).
class PlaySession {
public:
    // The session, or nullptr with the reason printed when the window, its view, the events file
    // (eventsPath, empty for none) or the game cannot start.
    static std::unique_ptr<PlaySession> Start(const HostOptions& host, int width, int height,
                                              const std::string& eventsPath = {});
    // Closes the sound card the session opened.
    ~PlaySession();

    // Takes the pending events, steps the world and draws it. The step is fixedDelta when given,
    // else the time since the last frame (at most a tenth of a second). False once the player asked
    // to leave (window closed, Escape outside the inspector).
    bool Frame(std::optional<float> fixedDelta = std::nullopt);

    World& GetWorld() { return _world; }
    // Wall-clock seconds since the session started.
    double SecondsSinceStart() const;

private:
    PlaySession() : _host(_world) {}

    std::chrono::steady_clock::time_point _launched = std::chrono::steady_clock::now();
    std::unique_ptr<Window> _window;
    std::unique_ptr<WorldView> _view;
    World _world;
    GameHost _host;
    SdlInputSource _source;
    InspectorInputSdl _inspectorInput;
    Uint64 _frequency = SDL_GetPerformanceFrequency();
    Uint64 _previous = 0;
};

}  // namespace isles
