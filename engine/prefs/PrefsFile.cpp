#include "engine/prefs/PrefsFile.h"

#include <SDL.h>

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace isles {

namespace {

// The files SQLite keeps beside a database (its log and shared index).
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// A name beside path that no file has yet: path.damaged-YYYYMMDD-HHMMSS[-N].
std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = std::string(".damaged-") + stamp;
    std::filesystem::path candidate = WithSuffix(path, base);
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = WithSuffix(path, fmt::format("{}-{}", base, n));
    }
    return candidate;
}

// Moves the database and its side files to aside; empty on success, else what went wrong.
std::string MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside) {
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure) {
        return failure.message();
    }
    // A stale log must not be replayed into the fresh database; it goes with the damaged file.
    for (const char* suffix : kSideFiles) {
        std::filesystem::path side = WithSuffix(path, suffix);
        if (std::filesystem::exists(side, failure)) {
            std::filesystem::rename(side, WithSuffix(aside, suffix), failure);
            if (failure) {
                return fmt::format("{}: {}", side.string(), failure.message());
            }
        }
    }
    return {};
}

std::unique_ptr<PrefsStore> InMemory(const std::filesystem::path& path, const std::string& reason) {
    Log::Error("Cannot open the preferences file {} ({}); preferences are kept in memory for this run only",
               path.string(), reason);
    return std::make_unique<MemoryPrefsStore>();
}

}  // namespace

std::filesystem::path DefaultPrefsPath() {
    // SDL knows each platform's per-user data folder (and creates it).
    if (char* folder = SDL_GetPrefPath("", "isles")) {
        std::filesystem::path path = std::filesystem::path(folder) / "prefs.sqlite";
        SDL_free(folder);
        return path;
    }
    Log::Warning("No per-user data folder found ({}); keeping preferences in the working folder",
                 SDL_GetError());
    return "prefs.sqlite";
}

std::unique_ptr<PrefsStore> OpenPrefsFile(const std::filesystem::path& path) {
    Result<std::unique_ptr<SqlitePrefsStore>> store = SqlitePrefsStore::Open(path);
    if (store) {
        return std::move(store).Value();
    }
    const Problem& problem = store.Problems().front();
    if (problem.kind != Problem::Kind::Invalid) {
        return InMemory(path, problem.message);
    }
    std::filesystem::path aside = AsideName(path);
    if (std::string failure = MoveAside(path, aside); !failure.empty()) {
        return InMemory(path, fmt::format("{}; moving it aside failed: {}", problem.message, failure));
    }
    Log::Error("The preferences file {} is damaged ({}); moved it to {} and started with empty preferences",
               path.string(), problem.message, aside.string());
    Result<std::unique_ptr<SqlitePrefsStore>> retry = SqlitePrefsStore::Open(path);
    if (retry) {
        return std::move(retry).Value();
    }
    return InMemory(path, retry.Problems().front().message);
}

}  // namespace isles
