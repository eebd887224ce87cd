#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace isles {

class Component;
struct Time;

// A timed routine written as a C++20 coroutine. It does nothing until started with
// Component::StartRoutine or awaited from another routine (which then runs it nested).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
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
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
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

// Suspends for the given seconds of scaled game time (it never resumes in the frame it was asked in).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

// Suspends until the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

// Suspends until after the next physics step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting) const;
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
    friend struct WaitSeconds;
    friend struct NextFrame;
    friend struct NextFixedStep;

    enum class WaitKind { None, Frame, Seconds, FixedStep };

    struct Entry {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        std::coroutine_handle<> resumePoint;
        WaitKind wait = WaitKind::None;
        double wakeTime = 0.0;
        float waitSeconds = 0.0f;
        long long askedFrame = 0;
        long long askedFixedStep = 0;
        int running = 0;
        bool stopped = false;
    };

    // Resumes an entry and cleans it up when it ended.
    void Resume(Entry& entry, std::coroutine_handle<> point);
    void Finish(Entry& entry);
    void Compact();
    static Entry* Current();

    const Time& _time;
    long long _fixedSteps = 0;
    std::uint64_t _nextId = 1;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<std::uint64_t, Entry*> _byId;
    bool _needsCompaction = false;
};

}  // namespace isles
