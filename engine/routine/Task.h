// A routine that hands a result back to the routine that awaits it: `int n = co_await CountPages();`.
// An exception inside a task is not logged there: it is rethrown in the awaiting routine, at the
// co_await, so the caller's try/catch (or, failing that, the caller's own end) deals with it. A task
// starts when it is awaited and runs in its awaiter's steps; it cannot be started on a runner alone.
// Stopping the awaiting routine (or destroying its owner) frees the task's frame with it.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/routine/RoutineFrame.h"

template <typename T> struct TaskResult {
    std::optional<T> value;
    std::exception_ptr error;
    template <typename U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    T Take() {
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*value);
    }
};

template <> struct TaskResult<void> {
    std::exception_ptr error;
    void return_void() {}
    void Take() {
        if (error) {
            std::rethrow_exception(error);
        }
    }
};

template <typename T = void> class [[nodiscard]] Task {
public:
    struct promise_type : RoutineFrame, TaskResult<T> {
        Task get_return_object() {
            auto h = Handle::from_promise(*this);
            self = h;
            return Task(h);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    // For the awaiter of a parent frame; not for callers.
    RoutineFrame& Frame() { return handle.promise(); }
    T TakeResult() { return handle.promise().Take(); }

private:
    explicit Task(Handle h) : handle(h) {}
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};
