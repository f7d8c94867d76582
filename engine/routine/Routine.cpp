#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void Routine::promise_type::unhandled_exception() {
    failed = true;
    ++uncaughtCount;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

std::suspend_always RoutineFrame::await_transform(WaitSeconds wait) {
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

bool RoutineFrame::Step(RoutineFrame& frame) {
    if (frame.self.done()) {
        return true;
    }
    if (frame.child) {
        if (!Step(*frame.child)) {
            return false;
        }
        // The awaiter in this frame owns the child and frees it on resumption.
        frame.child = nullptr;
    } else if (frame.ready) {
        if (!frame.ready()) {
            return false;
        }
        frame.ready = nullptr;
    }
    frame.secondsLeft = -1;
    frame.self.resume();
    return frame.self.done();
}

float Routine::SecondsUntilReady() const {
    if (!handle || handle.done())
        return -1;
    const RoutineFrame* frame = &handle.promise();
    while (frame->child && !frame->child->self.done())
        frame = frame->child;
    return std::max(0.0f, frame->secondsLeft);
}

bool Routine::Step() {
    if (!handle) {
        return true;
    }
    return RoutineFrame::Step(handle.promise());
}
