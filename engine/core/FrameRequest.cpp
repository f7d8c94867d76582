#include "engine/core/FrameRequest.h"

#include <algorithm>
#include <mutex>

namespace {
// Main-thread state: asked and taken on the frame loop's thread only.
FrameRequest::Pending pending;

std::mutex& WakerMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void()>& Waker() {
    static std::function<void()> waker;
    return waker;
}
} // namespace

void FrameRequest::RequestFrame() {
    pending.frame = true;
}

void FrameRequest::RequestAmbientFrame() {
    pending.ambient = true;
}

void FrameRequest::WakeIn(float seconds) {
    seconds = std::max(0.0f, seconds); // NaN and the past both mean now
    pending.wakeIn = pending.wakeIn < 0 ? seconds : std::min(pending.wakeIn, seconds);
}

void FrameRequest::Wake() {
    std::lock_guard lock(WakerMutex());
    if (Waker())
        Waker()();
}

FrameRequest::Pending FrameRequest::Take() {
    Pending taken = pending;
    pending = {};
    return taken;
}

void FrameRequest::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(WakerMutex());
    Waker() = std::move(waker);
}
