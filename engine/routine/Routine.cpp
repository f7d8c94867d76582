#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    // Counted in frame durations, so a fixed 1/60 s clock makes 0.5 s exactly 30 frames; wall
    // durations, so a frame loop that slept through the wait still ends it on time.
    secondsLeft = wait.seconds;
    ready = [this, remaining = wait.seconds]() mutable {
        remaining -= Time::realDeltaTime;
        secondsLeft = remaining;
        return remaining <= 1e-5f;
    };
    return {};
}

bool Routine::StepHandle(Handle h) {
    if (h.done()) {
        return true;
    }
    auto& p = h.promise();
    if (p.child) {
        if (!StepHandle(p.child)) {
            return false;
        }
        // The awaiter in the parent's frame owns the child and frees it on resumption.
        p.child = {};
    } else if (p.ready) {
        if (!p.ready()) {
            return false;
        }
        p.ready = nullptr;
    }
    p.secondsLeft = -1;
    h.resume();
    return h.done();
}

float Routine::SecondsUntilReady() const {
    if (!handle || handle.done())
        return -1;
    Handle h = handle;
    while (h.promise().child && !h.promise().child.done())
        h = h.promise().child;
    return std::max(0.0f, h.promise().secondsLeft);
}

bool Routine::Step() {
    if (!handle) {
        return true;
    }
    return StepHandle(handle);
}
