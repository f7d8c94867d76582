// What every resumable frame shares, whether it is a `Routine` or a `Task<T>`: what it waits for
// (one frame, seconds, a condition, a pollable operation) or the child frame it awaits, and the
// step that resumes it once that is ready. The promise types derive from this; code awaits.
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

struct RoutineFrame;

// A routine or task that can be awaited as a child: it lends its frame for stepping and hands its
// result over (or rethrows) when the parent resumes.
template <typename T>
concept AwaitableChild = requires(T& child) {
    { child.Frame() } -> std::same_as<RoutineFrame&>;
    child.TakeResult();
};

struct RoutineFrame {
    // When set, the frame resumes at the first step where this returns true.
    std::function<bool()> ready;
    // While waiting some seconds: how many are left; otherwise < 0 (the host sleeps until then).
    float secondsLeft = -1;
    // A child frame being awaited; stepped before this one. Owned by the awaiter in this frame.
    RoutineFrame* child = nullptr;
    std::coroutine_handle<> self;

    // Runs the frame up to its next wait if what it waits for is ready. True once it has ended.
    static bool Step(RoutineFrame& frame);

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
    template <PollableOperation T> ResultAwaiter<std::shared_ptr<T>> await_transform(std::shared_ptr<T> op) {
        ready = [op] { return static_cast<bool>(op->IsDone()); };
        return {std::move(op)};
    }

    // Awaiting a child starts it at once; the parent only suspends if the child did. The awaiter
    // lives in the parent's frame and owns the child, so stopping the parent frees the child too.
    template <AwaitableChild C> struct ChildAwaiter {
        C child;
        RoutineFrame* parent;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) {
            if (RoutineFrame::Step(child.Frame())) {
                return false;
            }
            parent->child = &child.Frame();
            return true;
        }
        decltype(auto) await_resume() { return child.TakeResult(); }
    };
    template <AwaitableChild C>
    requires(!std::is_lvalue_reference_v<C>) ChildAwaiter<C> await_transform(C&& child) {
        return ChildAwaiter<C>{std::move(child), this};
    }
};
