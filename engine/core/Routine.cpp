#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace isles {

namespace {
// The entry whose coroutine is executing right now; waits attach themselves to it.
thread_local void* currentEntry = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (auto continuation = finished.promise().continuation) {
        return continuation;
    }
    return std::noop_coroutine();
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

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    _handle.promise().continuation = awaiting;
    return _handle;
}

void Routine::await_resume() {
    if (_handle && _handle.promise().failure) {
        std::rethrow_exception(_handle.promise().failure);
    }
}

RoutineScheduler::Entry* RoutineScheduler::Current() {
    return static_cast<Entry*>(currentEntry);
}

bool WaitSeconds::await_suspend(std::coroutine_handle<> awaiting) const {
    auto* entry = RoutineScheduler::Current();
    if (!entry) {
        Log::Error("WaitSeconds awaited outside a started routine; start the routine with StartRoutine.");
        return false;
    }
    entry->resumePoint = awaiting;
    entry->wait = RoutineScheduler::WaitKind::Seconds;
    entry->waitSeconds = seconds;
    return true;
}

bool NextFrame::await_suspend(std::coroutine_handle<> awaiting) const {
    auto* entry = RoutineScheduler::Current();
    if (!entry) {
        Log::Error("NextFrame awaited outside a started routine; start the routine with StartRoutine.");
        return false;
    }
    entry->resumePoint = awaiting;
    entry->wait = RoutineScheduler::WaitKind::Frame;
    return true;
}

bool NextFixedStep::await_suspend(std::coroutine_handle<> awaiting) const {
    auto* entry = RoutineScheduler::Current();
    if (!entry) {
        Log::Error("NextFixedStep awaited outside a started routine; start the routine with StartRoutine.");
        return false;
    }
    entry->resumePoint = awaiting;
    entry->wait = RoutineScheduler::WaitKind::FixedStep;
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->owner = &owner;
    entry->root = routine.Release();
    Entry& started = *entry;
    _entries.push_back(std::move(entry));
    _byId.emplace(started.id, &started);
    ++owner._routineCount;
    RoutineHandle handle{started.id};
    Resume(started, started.root);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(Entry& entry, std::coroutine_handle<> point) {
    void* previous = currentEntry;
    currentEntry = &entry;
    entry.wait = WaitKind::None;
    ++entry.running;
    point.resume();
    --entry.running;
    currentEntry = previous;
    // A wait awaited this run records what the routine waits for, relative to now.
    if (entry.wait == WaitKind::Frame) {
        entry.askedFrame = _time.frameCount;
    } else if (entry.wait == WaitKind::Seconds) {
        entry.askedFrame = _time.frameCount;
        entry.wakeTime = _time.time + entry.waitSeconds;
    } else if (entry.wait == WaitKind::FixedStep) {
        entry.askedFixedStep = _fixedSteps;
    }
    if (entry.stopped && entry.running == 0) {
        Finish(entry);
        return;
    }
    if (entry.root.done()) {
        if (entry.root.promise().failure) {
            try {
                std::rethrow_exception(entry.root.promise().failure);
            } catch (const std::exception& error) {
                Log::Error("Routine of {} failed: {}", entry.owner->GetGameObject()->Name(), error.what());
            } catch (...) {
                Log::Error("Routine of {} failed with an unknown error",
                           entry.owner->GetGameObject()->Name());
            }
        }
        entry.stopped = true;
        Finish(entry);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.running > 0) {
        // Its frame is executing further up the stack; the resume that returns there finishes it.
        entry.stopped = true;
        return;
    }
    if (entry.root) {
        entry.root.destroy();
        entry.root = nullptr;
    }
    if (_byId.erase(entry.id) > 0) {
        --entry.owner->_routineCount;
    }
    entry.stopped = true;
    _needsCompaction = true;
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
    for (auto& entry : _entries) {
        if (entry->owner == &owner && !entry->stopped) {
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
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (entry.stopped || entry.running > 0) {
            continue;
        }
        bool due = false;
        if (entry.wait == WaitKind::Frame) {
            due = _time.frameCount > entry.askedFrame;
        } else if (entry.wait == WaitKind::Seconds) {
            due = _time.time + kTimeEpsilon >= entry.wakeTime && _time.frameCount > entry.askedFrame;
        }
        if (due) {
            Resume(entry, entry.resumePoint);
        }
    }
    Compact();
}

void RoutineScheduler::ResumeFixedStepWaits() {
    ++_fixedSteps;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (!entry.stopped && entry.running == 0 && entry.wait == WaitKind::FixedStep &&
            _fixedSteps > entry.askedFixedStep) {
            Resume(entry, entry.resumePoint);
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_needsCompaction) {
        return;
    }
    _needsCompaction = false;
    std::erase_if(_entries,
                  [](const std::unique_ptr<Entry>& entry) { return entry->stopped && !entry->root; });
}

void RoutineScheduler::Clear() {
    for (auto& entry : _entries) {
        if (entry->root && entry->running == 0) {
            entry->root.destroy();
            entry->root = nullptr;
        }
        if (_byId.erase(entry->id) > 0) {
            --entry->owner->_routineCount;
        }
        entry->stopped = true;
    }
    _entries.clear();
    _byId.clear();
}

}  // namespace isles
