#include "app/PlayCommand.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>

#include "app/HostOptionsCli.h"
#include "app/InspectorInputSdl.h"
#include "app/ProcessClock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/editor/WorldView.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Window.h"

namespace isles {

namespace {
// A frame longer than this (a stall, a breakpoint) is simulated as this long.
constexpr float kLongestFrame = 0.1f;
}  // namespace

CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options) {
    CLI::App* play = app.add_subcommand("play", "Play in a window (the mouse stands in for the finger)");
    AddHostOptions(*play, options.host);
    play->add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(200, 8192));
    play->add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(200, 8192));
    play->add_option("--quit-after", options.quitAfter, "Close the window after this many seconds")
        ->check(NotNegative());
    return play;
}

int RunPlay(const PlayOptions& options) {
    std::string error;
    auto window = Window::Open("Isles", options.width, options.height, error);
    if (!window) {
        std::cerr << "isles: " << error << "\n";
        return 1;
    }
    WorldView view(window->Gl());
    if (!view.Init(error)) {
        std::cerr << "isles: " << error << "\n";
        return 1;
    }
    World world;
    GameHost host(world);
    if (!host.Start(options.host)) {
        std::cerr << "isles: the game could not start (see the errors above)\n";
        return 1;
    }
    Input& input = Input::Of(world);
    SdlInputSource source;
    InspectorInputSdl inspectorInput;
    Inspector& inspector = view.GetInspector();
    SDL_StartTextInput();
    bool running = true;
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 start = SDL_GetPerformanceCounter();
    Uint64 previous = start;
    while (running) {
        running = window->PumpEvents([&](const SDL_Event& event) {
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE &&
                !inspector.WantsKeyboard()) {
                running = false;
            }
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
                inspector.Toggle();
            }
            inspectorInput.Take(event);
            // What the inspector's windows use does not reach the game.
            bool pointerEvent = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                                event.type == SDL_MOUSEMOTION;
            bool keyEvent = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
            if ((pointerEvent && inspector.WantsPointer()) || (keyEvent && inspector.WantsKeyboard())) {
                return;
            }
            source.Feed(input, event);
        });
        int width = window->Width();
        int height = window->Height();
        input.SetScreenSize(width, height);
        const Time& time = world.GetTime();
        window->SetVSync(time.vSyncCount > 0);

        Uint64 now = SDL_GetPerformanceCounter();
        float delta =
            std::min(static_cast<float>(now - previous) / static_cast<float>(frequency), kLongestFrame);
        previous = now;
        world.Step(delta);
        inspector.Feed(inspectorInput.Frame(height), static_cast<float>(height));
        view.Draw(world, width, height, delta);
        window->Present();
        if (time.frameCount == 1) {
            Log::Info("First frame shown {} ms after launch", SinceProcessStart().count());
        }

        // Hold the frame rate the game asked for when vertical sync does not.
        if (time.targetFrameRate > 0 && time.vSyncCount == 0) {
            double frameSeconds = 1.0 / time.targetFrameRate;
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            if (spent < frameSeconds) {
                SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
            }
        }
        double elapsed =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
        if (options.quitAfter && elapsed >= *options.quitAfter) {
            running = false;
        }
    }
    return 0;
}

}  // namespace isles
