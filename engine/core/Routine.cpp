#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace isles {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (auto continuation = finished.promise().continuation) {
        return continuation;
    }
    return coro::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

void Routine::await_resume() {
    if (_handle && _handle.promise().failure) {
        std::rethrow_exception(_handle.promise().failure);
    }
}

bool detail::RefuseWaitOutsideRoutine(const char* wait) {
    Log::Error("{} awaited outside a started routine; start the routine with StartRoutine.", wait);
    return false;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    Routine::Handle root = routine.Release();
    Entry& started = root.promise().state;
    root.promise().entry = &started;
    started.id = _nextId++;
    started.owner = &owner;
    started.root = root;
    started.slot = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back(&started);
    _byId.emplace(started.id, &started);
    ++owner._routineCount;
    RoutineHandle handle{started.id};
    Resume(started, root);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

// Inline, so that the walks over every routine each frame do not pay for a call per resume.
inline void RoutineScheduler::Resume(Entry& entry, coro::coroutine_handle<> point) {
    if (entry.wait == WaitKind::FixedStep) {
        --_fixedStepWaiters;
    }
    entry.wait = WaitKind::None;
    entry.running = true;
    point.resume();
    entry.running = false;
    // A wait awaited this run records what the routine waits for, relative to now.
    switch (entry.wait) {
        case WaitKind::Frame:
            entry.askedAt = _time.frameCount;
            break;
        case WaitKind::Seconds:
            entry.askedAt = _time.frameCount;
            entry.wakeTime += _time.time;
            break;
        case WaitKind::FixedStep:
            entry.askedAt = _fixedSteps;
            ++_fixedStepWaiters;
            break;
        case WaitKind::None:
            break;
    }
    if (entry.stopped) {
        // Stopped while it ran (by itself, or by deactivating its own object).
        Finish(entry);
    } else if (entry.wait == WaitKind::None && entry.root.done()) {
        // Only a routine that awaits nothing can have returned; the waiting ones skip the check.
        Conclude(entry);
    }
}

void RoutineScheduler::Conclude(Entry& entry) {
    std::exception_ptr failure = Routine::Handle::from_address(entry.root.address()).promise().failure;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Log::Error("Routine of {} failed: {}", entry.owner->GetGameObject()->Name(), error.what());
        } catch (...) {
            Log::Error("Routine of {} failed with an unknown error", entry.owner->GetGameObject()->Name());
        }
    }
    Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.stopped = true;
    if (entry.running) {
        // Its frame is executing further up the stack; the resume that returns there finishes it.
        return;
    }
    if (entry.wait == WaitKind::FixedStep) {
        --_fixedStepWaiters;
    }
    // Clear may have emptied the list while this routine ran.
    if (entry.slot < _entries.size() && _entries[entry.slot] == &entry) {
        _entries[entry.slot] = nullptr;
        _needsCompaction = true;
    }
    if (_byId.erase(entry.id) > 0) {
        --entry.owner->_routineCount;
    }
    // Last: the entry lives in the frame being destroyed.
    entry.root.destroy();
}

bool RoutineScheduler::Stop(const Component& owner, RoutineHandle handle) {
    auto found = _byId.find(handle.id);
    if (found == _byId.end() || found->second->owner != &owner || found->second->stopped) {
        return false;
    }
    Finish(*found->second);
    return true;
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
    if (owner._routineCount == 0) {
        return;
    }
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry* entry = _entries[i];
        if (entry && entry->owner == &owner && !entry->stopped) {
            Finish(*entry);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto found = _byId.find(handle.id);
    return found != _byId.end() && !found->second->stopped;
}

void RoutineScheduler::ResumeFrameWaits() {
    // Routines started during this pass are appended and looked at too; their waits were asked
    // in this frame, so they do not resume before the next.
    const long long frame = _time.frameCount;
    const double now = _time.time + kTimeEpsilon;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry* entry = _entries[i];
        if (!entry || entry->stopped || entry->running) {
            continue;
        }
        bool due = false;
        if (entry->wait == WaitKind::Frame) {
            due = frame > entry->askedAt;
        } else if (entry->wait == WaitKind::Seconds) {
            due = now >= entry->wakeTime && frame > entry->askedAt;
        }
        if (due) {
            Resume(*entry, entry->resumePoint);
        }
    }
    Compact();
}

void RoutineScheduler::ResumeFixedStepWaits() {
    ++_fixedSteps;
    // Most steps have nobody waiting; skip the walk over every routine then.
    if (_fixedStepWaiters == 0) {
        return;
    }
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry* entry = _entries[i];
        if (entry && !entry->stopped && !entry->running && entry->wait == WaitKind::FixedStep &&
            _fixedSteps > entry->askedAt) {
            Resume(*entry, entry->resumePoint);
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_needsCompaction) {
        return;
    }
    _needsCompaction = false;
    std::size_t kept = 0;
    for (Entry* entry : _entries) {
        if (entry) {
            entry->slot = static_cast<std::uint32_t>(kept);
            _entries[kept++] = entry;
        }
    }
    _entries.resize(kept);
}

void RoutineScheduler::Clear() {
    std::vector<Entry*> entries;
    entries.swap(_entries);
    for (Entry* entry : entries) {
        if (!entry) {
            continue;
        }
        if (_byId.erase(entry->id) > 0) {
            --entry->owner->_routineCount;
        }
        entry->stopped = true;
        // A routine still executing up the stack keeps its frame; the world is going away.
        if (!entry->running) {
            entry->root.destroy();
        }
    }
    _byId.clear();
    _fixedStepWaiters = 0;
    _needsCompaction = false;
}

}  // namespace isles
