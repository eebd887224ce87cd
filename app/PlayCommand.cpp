#include "app/PlayCommand.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <memory>

#include "app/HostOptionsCli.h"
#include "app/PlaySession.h"
#include "app/RunSummary.h"
#include "engine/input/Input.h"
#include "engine/platform/EventLog.h"

namespace isles {

namespace {
// A recorded session steps the frame time of headless runs, so that a run plays it again.
constexpr float kRecordedFrame = 1.0f / 60.0f;
}  // namespace

CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options) {
    CLI::App* play = app.add_subcommand("play", "Play in a window (the mouse stands in for the finger)");
    AddHostOptions(*play, options.host);
    AddRecordOption(*play, options.host);
    play->add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(200, 8192));
    play->add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(200, 8192));
    play->add_option("--quit-after", options.quitAfter, "Close the window after this many seconds")
        ->check(NotNegative());
    play->add_option("--events", options.eventsPath,
                     "Write one JSON line per signal, analytics call, haptic pulse "
                     "and scene load to this file");
    return play;
}

int RunPlay(const PlayOptions& options) {
    bool recording = !options.host.recordPath.empty();
    std::unique_ptr<PlaySession> session =
        PlaySession::Start(options.host, options.width, options.height, options.eventsPath);
    if (!session) {
        return 1;
    }
    const Time& time = session->GetWorld().GetTime();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    bool running = true;
    while (running) {
        Uint64 started = SDL_GetPerformanceCounter();
        running = session->Frame(recording ? std::optional<float>(kRecordedFrame) : std::nullopt);
        // Hold the frame rate the game asked for when vertical sync does not; a recorded session
        // holds its fixed frame time.
        double frameSeconds = 0.0;
        if (recording) {
            frameSeconds = kRecordedFrame;
        } else if (time.targetFrameRate > 0 && time.vSyncCount == 0) {
            frameSeconds = 1.0 / time.targetFrameRate;
        }
        double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(frequency);
        if (spent < frameSeconds) {
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
        }
        if (options.quitAfter && session->SecondsSinceStart() >= *options.quitAfter) {
            running = false;
        }
    }
    int status = 0;
    if (const InputRecorder* recorder = Input::Of(session->GetWorld()).Recorder();
        recorder && !recorder->Ok()) {
        std::cerr << "isles: cannot write the recording " << recorder->Path().string() << "\n";
        status = 1;
    }
    if (!EventLog::Close()) {
        std::cerr << "isles: cannot write the events file " << options.eventsPath << "\n";
        status = 1;
    }
    // The state a replay of the recording must reach.
    if (recording) {
        std::cout << BuildRunSummary(session->GetWorld()).dump() << std::endl;
    }
    return status;
}

}  // namespace isles
