#include "framework/savable/SavableThread.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/savable/SaveFileFormat.h"

namespace isles {

namespace {

// A name beside the save file for the bytes of a damaged one: path.damaged-YYYYMMDD-HHMMSS.
std::string AsideName(const std::string& path) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".damaged-" + stamp;
}

}  // namespace

SavableThread::SavableThread(SavableContext context, std::shared_ptr<IFileInterface> file,
                             const ISavableContainer& container, std::chrono::milliseconds pause)
    : _context(std::move(context)), _file(std::move(file)), _container(container), _pause(pause) {}

SavableThread::~SavableThread() {
    SavableThread::Dispose();
}

DataSource SavableThread::ReadFile() {
    const std::string& path = _context.SourceFilePath;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = _file->ReadBytes(path);
    } catch (const std::exception& failure) {
        _unreadable = true;
        Log::Error(
            "Save file '{}' cannot be read ({}); the store starts empty and the file is not written over.",
            path, failure.what());
        return SaveFileFormat::Read({});
    }
    _unreadable = false;
    _damagedBytes.reset();
    DataSource data = SaveFileFormat::Read(bytes);
    if (std::string damage = SaveFileFormat::Damage(bytes); !damage.empty()) {
        Log::Error(
            "Save file '{}' is damaged ({}); the store starts with what could be read, and the file is "
            "kept beside it before it is first written over.",
            path, damage);
        _damagedBytes = std::move(bytes);
    }
    return data;
}

void SavableThread::WriteFile() {
    const std::string& path = _context.SourceFilePath;
    if (_unreadable) {
        throw std::runtime_error("it could not be read, so it is not written over");
    }
    std::vector<std::uint8_t> bytes;
    // Serialised while no change can happen; the disk is written after the store is free again.
    _container.ReadTables([&bytes](const DataSource& data) { SaveFileFormat::Write(data, bytes); });
    if (_damagedBytes) {
        // Until the copy is safe the damaged file stays as it is: a failure here is a failed write.
        std::string aside = AsideName(path);
        _file->WriteBytes(aside, *_damagedBytes);
        Log::Warning("Kept the damaged save file '{}' as '{}' before writing over it.", path, aside);
        _damagedBytes.reset();
    }
    _file->WriteBytes(path, bytes);
}

void SavableThread::StartAutoSave() {
    if (_isAutoSave.load()) {
        Log::Warning("Thread is already started");
        return;
    }
    if (_worker.joinable()) {
        _worker.join();
    }
    _isAutoSave.store(true);
#ifdef __EMSCRIPTEN__
    auto pass = [](void* saver) {
        auto* self = static_cast<SavableThread*>(saver);
        if (self->HasPending()) {
            self->WritePending();
        }
    };
    _interval = emscripten_set_interval(pass, static_cast<double>(_pause.count()), this);
#else
    _worker = std::thread([this] { AutoSave(); });
#endif
}

void SavableThread::Dispose() {
    {
        std::lock_guard lock(_wakeMutex);
        _isAutoSave.store(false);
    }
    _wake.notify_all();
#ifdef __EMSCRIPTEN__
    if (_interval != 0) {
        emscripten_clear_interval(_interval);
        _interval = 0;
    }
#endif
    if (_worker.joinable() && _worker.get_id() != std::this_thread::get_id()) {
        _worker.join();
    }
    // Changes made since the last pass would otherwise be lost with the store.
    if (HasPending()) {
        WritePending();
    }
}

bool SavableThread::HasPending() const {
    return !_unreadable && _container.SavedTimes() > _currentSaveTime;
}

bool SavableThread::WritePending() {
    std::uint64_t n = _container.SavedTimes();
    std::string error;
    try {
        WriteFile();
    } catch (const std::exception& thrown) {
        error = thrown.what();
    } catch (...) {
        error = "unknown error";
    }
    if (error.empty()) {
        _currentSaveTime = n;
        _failing = false;
        return true;
    }
    // Written again on the next pass; reported once per run of failures.
    _currentSaveTime = 0;
    if (!_failing) {
        Log::Error("Save file '{}' could not be written ({}); the saver keeps trying.",
                   _context.SourceFilePath, error);
    }
    _failing = true;
    return false;
}

void SavableThread::AutoSave() {
    while (_isAutoSave.load()) {
        if (HasPending()) {
            WritePending();
        }
        std::unique_lock lock(_wakeMutex);
        _wake.wait_for(lock, _pause, [this] { return !_isAutoSave.load(); });
    }
}

}  // namespace isles
