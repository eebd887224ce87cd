#include "app/PlayCommand.h"

#include <SDL2/SDL.h>

#include <memory>

#include "app/HostOptionsCli.h"
#include "app/PlaySession.h"

namespace isles {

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
    std::unique_ptr<PlaySession> session = PlaySession::Start(options.host, options.width, options.height);
    if (!session) {
        return 1;
    }
    const Time& time = session->GetWorld().GetTime();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    bool running = true;
    while (running) {
        Uint64 started = SDL_GetPerformanceCounter();
        running = session->Frame();
        // Hold the frame rate the game asked for when vertical sync does not.
        if (time.targetFrameRate > 0 && time.vSyncCount == 0) {
            double frameSeconds = 1.0 / time.targetFrameRate;
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(frequency);
            if (spent < frameSeconds) {
                SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
            }
        }
        if (options.quitAfter && session->SecondsSinceStart() >= *options.quitAfter) {
            running = false;
        }
    }
    return 0;
}

}  // namespace isles
