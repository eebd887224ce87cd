// The game in a browser page. The page's address can ask for a level, a seed, and a fixed frame
// time that stops at a given game time (for comparing a frame with a desktop screenshot):
// isles.html?level=1&at=5. The preference folder lives in the browser's IndexedDB, loaded before
// the game starts and written back after the preference file changes; the browser runs the frame
// loop.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/PlaySession.h"
#include "app/RunSummary.h"
#include "engine/prefs/PrefsFile.h"

namespace isles {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

struct Page {
    HostOptions host;
    unsigned seed = 0;
    // Steps of kFixedFrame until this game time, then the picture holds still; unset: real time.
    std::optional<double> at;
    std::unique_ptr<PlaySession> session;
    std::string summary;
    // The preference file's change time when it was last written back to IndexedDB.
    long long syncedChange = -1;
};

Page page;

// The latest change time of the files in the preference folder (the database and any journal).
long long PrefsChangeTime() {
    long long latest = -1;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(page.host.prefsPath.parent_path(), error)) {
        struct stat info {};
        if (stat(entry.path().c_str(), &info) == 0) {
            latest = std::max(
                latest, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec);
        }
    }
    return latest;
}

// Writes the preference folder back to IndexedDB when a file in it changed since the last write.
void SyncPrefsIfChanged() {
    long long change = PrefsChangeTime();
    if (change == page.syncedChange) {
        return;
    }
    page.syncedChange = change;
    // clang-format off
    EM_ASM({
        if (Module.islesSyncing) { Module.islesSyncAgain = true; return; }
        Module.islesSyncing = true;
        const done = function(error) {
            Module.islesSyncing = false;
            if (error) { console.error('isles: the preferences could not be kept:', error); }
            else { Module.islesPrefsSynced = (Module.islesPrefsSynced || 0) + 1; }
            if (Module.islesSyncAgain) { Module.islesSyncAgain = false; Module.islesSyncing = true; FS.syncfs(false, done); }
        };
        FS.syncfs(false, done);
    });
    // clang-format on
}

void Frame(void*) {
    World& world = page.session->GetWorld();
    long long stopFrame = page.at ? std::llround(*page.at / kFixedFrame) : -1;
    if (stopFrame >= 0 && world.GetTime().frameCount >= stopFrame) {
        emscripten_cancel_main_loop();
        EM_ASM({ Module.islesHeld = true; });
        return;
    }
    page.session->Frame(page.at ? std::optional<float>(kFixedFrame) : std::nullopt);
    if (world.GetTime().frameCount == 1) {
        EM_ASM({ Module.islesFirstFrame = performance.now(); });
    }
    SyncPrefsIfChanged();
}

}  // namespace
}  // namespace isles

extern "C" {

// Called once the preference folder is loaded from IndexedDB.
EMSCRIPTEN_KEEPALIVE void isles_begin() {
    using namespace isles;
    page.host.seed = page.seed;
    int width = EM_ASM_INT({ return window.innerWidth; });
    int height = EM_ASM_INT({ return window.innerHeight; });
    // Taken before the game starts, so that what it writes while loading is kept too.
    page.syncedChange = PrefsChangeTime();
    page.session = PlaySession::Start(page.host, width, height);
    if (!page.session) {
        EM_ASM({ Module.islesFailed = true; });
        return;
    }
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
}

// The run summary of the game so far, as JSON text (the same object `isles run` prints).
EMSCRIPTEN_KEEPALIVE const char* isles_summary() {
    using namespace isles;
    page.summary = page.session ? BuildRunSummary(page.session->GetWorld()).dump() : "null";
    return page.summary.c_str();
}
}

int main(int argc, char** argv) {
    using namespace isles;
    CLI::App app{"Isles in a browser page"};
    app.add_option("--level", page.host.level, "Build index of the first scene");
    app.add_option("--seed", page.seed, "Seed of the global random generator");
    app.add_option("--at", page.at, "Step fixed frames to this game time, then hold the picture")
        ->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::cerr << "isles: " << error.what() << "\n";
        return 2;
    }
    page.host.contentDir = "/content";
    page.host.prefsPath = DefaultPrefsPath();
    std::string folder = page.host.prefsPath.parent_path().string();
    // clang-format off
    EM_ASM({
        const folder = UTF8ToString($0);
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, function(error) {
            if (error) { console.error('isles: the kept preferences could not be read:', error); }
            Module.ccall('isles_begin', null, [], []);
        });
    }, folder.c_str());
    // clang-format on
    return 0;
}
