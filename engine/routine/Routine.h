// Resumable routines on C++20 coroutines. A routine is stepped once per frame by its owner's
// RoutineRunner; it can wait one frame, a number of seconds, a condition, a child routine, a
// `Task<T>`, or any object with `bool IsDone() const` (a web request, say). A routine returns
// nothing: an exception inside it is logged and ends that routine only (its parent goes on).
// Work whose caller needs a result or a failure is a `Task<T>`.
#pragma once

#include <coroutine>
#include <utility>

#include "engine/routine/RoutineFrame.h"

class [[nodiscard]] Routine {
public:
    // Routines ended by an exception since the start: a soak's check that none escapes unnoticed.
    static int UncaughtCount() { return uncaughtCount; }

    struct promise_type : RoutineFrame {
        bool failed = false;

        Routine get_return_object() {
            auto h = Handle::from_promise(*this);
            self = h;
            return Routine(h);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsDone() const { return !handle || handle.done(); }
    bool Failed() const { return handle && handle.promise().failed; }
    // When the routine next needs a step, for a frame loop that sleeps: 0 for the next frame (it
    // waits a frame, a condition or an operation), the seconds left of a WaitSeconds, or < 0 once done.
    float SecondsUntilReady() const;

    // Runs the routine up to its next wait if what it waits for is ready. Returns true once it
    // has ended (normally or by an exception, which is logged and ends only this routine).
    bool Step();

    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

    // For the awaiter of a parent frame; not for callers.
    RoutineFrame& Frame() { return handle.promise(); }
    void TakeResult() {}

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
    static inline int uncaughtCount = 0;
};
