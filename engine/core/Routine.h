#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace isles {

class Component;
struct Time;

namespace detail {

// What a started routine waits for.
enum class RoutineWait : std::uint8_t { None, Frame, Seconds, FixedStep };

// The scheduler's record of one started routine. It lives in the promise of the routine's
// outermost body, so resuming a routine touches no memory beyond its own coroutine frame; what
// every resume reads comes first.
struct RoutineEntry {
    // The innermost suspended body, which the wait resumes.
    coro::coroutine_handle<> resumePoint;
    // The frame (or physics step) in which the current wait was asked.
    long long askedAt = 0;
    RoutineWait wait = RoutineWait::None;
    // Set while the routine's code is executing further up the stack.
    bool running = false;
    bool stopped = false;
    // Position in the scheduler's list of routines.
    std::uint32_t slot = 0;
    // The seconds asked for while suspending, then the game time to wake at.
    double wakeTime = 0.0;
    std::uint64_t id = 0;
    Component* owner = nullptr;
    // The outermost body, whose frame holds this entry.
    coro::coroutine_handle<> root;
};

}  // namespace detail

// A timed routine written as a C++20 coroutine. It does nothing until started with
// Component::StartRoutine or awaited from another routine (which then runs it nested).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        // The started routine this body runs in: its own state, or its caller's when awaited.
        detail::RoutineEntry* entry = nullptr;
        // Used when this body is started as a routine of its own.
        detail::RoutineEntry state;
        coro::coroutine_handle<> continuation;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True when this holds a routine body (a moved-from or default routine holds none).
    bool IsValid() const { return static_cast<bool>(_handle); }

    // Awaiting a routine runs it inside the awaiting one; a failure in it fails the awaiter too.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <typename P>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> awaiting) noexcept {
        _handle.promise().continuation = awaiting;
        if constexpr (std::is_same_v<P, promise_type>) {
            _handle.promise().entry = awaiting.promise().entry;
        }
        return _handle;
    }
    void await_resume();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle handle = _handle;
        _handle = nullptr;
        return handle;
    }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

// Logs a wait awaited where no started routine runs; the caller then goes on without waiting.
bool RefuseWaitOutsideRoutine(const char* wait);

// Records the wait on the routine the awaiting body runs in. Inline: it runs on every resume.
template <typename P>
bool SuspendFor(coro::coroutine_handle<P> awaiting, RoutineWait wait, float seconds, const char* name) {
    if constexpr (std::is_same_v<P, Routine::promise_type>) {
        if (RoutineEntry* entry = awaiting.promise().entry) {
            entry->resumePoint = awaiting;
            entry->wait = wait;
            if (wait == RoutineWait::Seconds) {
                entry->wakeTime = seconds;
            }
            return true;
        }
    }
    return RefuseWaitOutsideRoutine(name);
}

}  // namespace detail

// Suspends for the given seconds of scaled game time (it never resumes in the frame it was asked in).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(coro::coroutine_handle<P> awaiting) const {
        return detail::SuspendFor(awaiting, detail::RoutineWait::Seconds, seconds, "WaitSeconds");
    }
    void await_resume() const noexcept {}
};

// Suspends until the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(coro::coroutine_handle<P> awaiting) const {
        return detail::SuspendFor(awaiting, detail::RoutineWait::Frame, 0.0f, "NextFrame");
    }
    void await_resume() const noexcept {}
};

// Suspends until after the next physics step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(coro::coroutine_handle<P> awaiting) const {
        return detail::SuspendFor(awaiting, detail::RoutineWait::FixedStep, 0.0f, "NextFixedStep");
    }
    void await_resume() const noexcept {}
};

// Runs the routines of one world: starts them, resumes them when their wait is over and
// destroys their frames when they end or are stopped.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first suspension and returns its handle; an empty handle when
    // it already ended.
    RoutineHandle Start(Component& owner, Routine routine);
    // Stops the routine if owner owns it; returns whether it stopped something.
    bool Stop(const Component& owner, RoutineHandle handle);
    // Stops every routine the component owns.
    void StopAllOwnedBy(const Component& owner);
    // True while the routine has neither ended nor been stopped.
    bool IsRunning(RoutineHandle handle) const;

    // Resumes routines waiting for a frame or for seconds that have run out.
    void ResumeFrameWaits();
    // Resumes routines waiting for a physics step.
    void ResumeFixedStepWaits();
    // Destroys every routine (the world is going away).
    void Clear();

    std::size_t RunningCount() const { return _byId.size(); }

private:
    using Entry = detail::RoutineEntry;
    using WaitKind = detail::RoutineWait;

    // Resumes an entry and cleans it up when it ended.
    void Resume(Entry& entry, coro::coroutine_handle<> point);
    // Logs the failure of a routine that returned by throwing, then frees it.
    void Conclude(Entry& entry);
    // Frees the routine's frame (and with it the entry), or marks it when it is running.
    void Finish(Entry& entry);
    void Compact();

    const Time& _time;
    long long _fixedSteps = 0;
    // Routines waiting for a physics step right now.
    int _fixedStepWaiters = 0;
    std::uint64_t _nextId = 1;
    // Started routines in start order; finished ones leave an empty slot until compaction.
    std::vector<Entry*> _entries;
    std::unordered_map<std::uint64_t, Entry*> _byId;
    bool _needsCompaction = false;
};

}  // namespace isles
