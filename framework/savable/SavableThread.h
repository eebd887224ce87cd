#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/savable/DataSource.h"
#include "framework/savable/IFileInterface.h"
#include "framework/savable/ISavableContainer.h"
#include "framework/savable/SavableContext.h"

namespace isles {

// Reads a save store's file once and then runs the background saver: a worker thread that
// rewrites the whole file, at most once per pause, whenever the store's change counter has moved
// past what the file holds. A failed write is tried again on the next pass.
class SavableThread {
public:
    // The pause between two passes of the saver.
    static constexpr std::chrono::milliseconds kPause{100};

    // Keeps the three; the save mark starts at 0 and the saver is off. container must outlive
    // the saver (Dispose, or destruction, stops it).
    SavableThread(SavableContext context, std::shared_ptr<IFileInterface> file,
                  const ISavableContainer& container, std::chrono::milliseconds pause = kPause);
    // Stops the saver like Dispose.
    virtual ~SavableThread();
    SavableThread(const SavableThread&) = delete;
    SavableThread& operator=(const SavableThread&) = delete;

    // The tables the save file holds (seven empty ones for a missing or empty file).
    DataSource ReadFile() const;
    // Serialises the container's tables and writes them as the file's whole content; throws what
    // the file interface throws.
    void WriteFile();
    // Starts the saver; a second start logs "Thread is already started" and changes nothing.
    void StartAutoSave();
    // Stops the saver: its loop ends at once, after a write that is under way, and changes not
    // written by then are written before it returns (a failure is logged).
    virtual void Dispose();

    // Whether the saver runs.
    bool IsAutoSave() const { return _isAutoSave.load(); }

private:
    // The saver loop, on the worker thread.
    void AutoSave();
    // Writes the tables and moves the save mark; a failure is logged once per run of failures
    // and leaves the mark at 0 so that the next pass tries again. Returns whether it wrote.
    bool WritePending();

    SavableContext _context;
    std::shared_ptr<IFileInterface> _file;
    const ISavableContainer& _container;
    std::chrono::milliseconds _pause;
    // The change counter value the file holds, and whether the last write failed; touched by the
    // worker while it runs and by Dispose after it has ended.
    std::uint64_t _currentSaveTime = 0;
    bool _failing = false;
    std::atomic<bool> _isAutoSave{false};
    std::thread _worker;
    std::mutex _wakeMutex;
    std::condition_variable _wake;
};

}  // namespace isles
