#include "framework/savable/SavableThread.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/savable/SaveFileFormat.h"

namespace isles {

SavableThread::SavableThread(SavableContext context, std::shared_ptr<IFileInterface> file,
                             const ISavableContainer& container, std::chrono::milliseconds pause)
    : _context(std::move(context)), _file(std::move(file)), _container(container), _pause(pause) {}

SavableThread::~SavableThread() {
    SavableThread::Dispose();
}

DataSource SavableThread::ReadFile() const {
    std::vector<std::uint8_t> bytes = _file->ReadBytes(_context.SourceFilePath);
    return SaveFileFormat::Read(bytes);
}

void SavableThread::WriteFile() {
    std::vector<std::uint8_t> bytes;
    // Serialised while no change can happen; the disk is written after the store is free again.
    _container.ReadTables([&bytes](const DataSource& data) { SaveFileFormat::Write(data, bytes); });
    _file->WriteBytes(_context.SourceFilePath, bytes);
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
    _worker = std::thread([this] { AutoSave(); });
}

void SavableThread::Dispose() {
    {
        std::lock_guard lock(_wakeMutex);
        _isAutoSave.store(false);
    }
    _wake.notify_all();
    if (_worker.joinable() && _worker.get_id() != std::this_thread::get_id()) {
        _worker.join();
    }
    // Changes made since the last pass would otherwise be lost with the store.
    if (_container.SavedTimes() > _currentSaveTime) {
        WritePending();
    }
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
        if (_container.SavedTimes() > _currentSaveTime) {
            WritePending();
        }
        std::unique_lock lock(_wakeMutex);
        _wake.wait_for(lock, _pause, [this] { return !_isAutoSave.load(); });
    }
}

}  // namespace isles
