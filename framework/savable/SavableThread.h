#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "framework/savable/DataSource.h"
#include "framework/savable/IFileInterface.h"
#include "framework/savable/ISavableContainer.h"
#include "framework/savable/SavableContext.h"

namespace isles {

// Reads a save store's file once and then runs the background saver: a worker thread that
// rewrites the whole file, at most once per pause, whenever the store's change counter has moved
// past what the file holds. A failed write is tried again on the next pass.
// In a browser, which runs no threads without cross-origin isolation, the passes run on a timer of
// the page's own event loop instead.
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

    // The tables the save file holds (seven empty ones for a missing or empty file). A file that
    // cannot be read gives the empty tables and is never written over (logged); a damaged one
    // gives what the format's rules make of it, and its bytes are kept beside it, in
    // path.damaged-<time>, before the first write over it (logged).
    DataSource ReadFile();
    // Serialises the container's tables and writes them as the file's whole content; throws what
    // the file interface throws, and without writing when the file could not be read.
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
    // Whether there are changes the file does not hold and may be given.
    bool HasPending() const;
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
    // Set by ReadFile before the saver starts: the file could not be read, or the bytes of a
    // damaged file still to be kept.
    bool _unreadable = false;
    std::optional<std::vector<std::uint8_t>> _damagedBytes;
    std::atomic<bool> _isAutoSave{false};
    std::thread _worker;
#ifdef __EMSCRIPTEN__
    // The browser's timer of the passes (0: none).
    long _interval = 0;
#endif
    std::mutex _wakeMutex;
    std::condition_variable _wake;
};

}  // namespace isles
