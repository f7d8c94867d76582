// Work that runs on a worker thread while a routine waits for it, so encoding or composing a large
// image never holds up a frame: `auto task = BackgroundTask<T>::Run(work); co_await task;`. The work
// must touch only what it owns or what the main thread leaves alone until the task is done.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>

template <typename T> class BackgroundTask {
public:
    static std::shared_ptr<BackgroundTask> Run(std::function<T()> work) {
        auto task = std::shared_ptr<BackgroundTask>(new BackgroundTask());
        task->future = std::async(std::launch::async, std::move(work));
        return task;
    }

    bool IsDone() const { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // The work's result; an exception of the work is raised here, on the waiting routine's side.
    T Take() { return future.get(); }

    // A task still running when it is dropped is waited for, so its thread never outlives what it reads.
    ~BackgroundTask() {
        if (future.valid())
            future.wait();
    }

private:
    BackgroundTask() = default;
    std::future<T> future;
};
