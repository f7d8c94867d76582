// Resumable routines on C++20 coroutines. A routine is stepped once per frame by its owner's
// RoutineRunner; it can wait one frame, a number of seconds, a condition, a child routine, or
// any object with `bool IsDone() const` (a web request, say).
#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

struct WaitFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

template <typename T>
concept PollableOperation = requires(const T& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // When set, the routine resumes at the first step where this returns true.
        std::function<bool()> ready;
        // A child routine being awaited; stepped before this one.
        Handle child;
        bool failed = false;
        // While waiting some seconds: how many are left; otherwise < 0.
        float secondsLeft = -1;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitFrame) {
            ready = [] { return true; };
            return {};
        }
        std::suspend_always await_transform(WaitSeconds wait);
        std::suspend_always await_transform(WaitUntil wait) {
            ready = std::move(wait.condition);
            return {};
        }
        // Suspends until the next step where the operation is done, then hands it back, so
        // `auto response = co_await WebRequest::Get(url);` reads naturally.
        template <typename R> struct ResultAwaiter {
            R result;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            R await_resume() { return static_cast<R>(result); }
        };
        template <PollableOperation T> ResultAwaiter<T&> await_transform(T& op) {
            ready = [&op] { return static_cast<bool>(op.IsDone()); };
            return {op};
        }
        template <PollableOperation T>
        ResultAwaiter<std::shared_ptr<T>> await_transform(std::shared_ptr<T> op) {
            ready = [op] { return static_cast<bool>(op->IsDone()); };
            return {std::move(op)};
        }

        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine&& child);
    };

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

private:
    friend struct promise_type::ChildAwaiter;
    explicit Routine(Handle h) : handle(h) {}
    static bool StepHandle(Handle h);
    Handle handle;
};

// Awaiting a child routine starts it at once; the parent only suspends if the child did.
struct Routine::promise_type::ChildAwaiter {
    Routine child;
    promise_type* parent;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle) {
        if (child.Step()) {
            return false;
        }
        parent->child = child.handle;
        return true;
    }
    void await_resume() noexcept {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{std::move(child), this};
}
