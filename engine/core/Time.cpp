#include "engine/core/Time.h"

#include <algorithm>

float Time::deltaTime = Time::FIXED_STEP;
float Time::time = 0;
long Time::frameCount = 0;
float Time::realDeltaTime = Time::FIXED_STEP;
bool Time::idle = false;
Time::Clock Time::clock = Time::Clock::Virtual;
std::chrono::steady_clock::time_point Time::lastFrame{};

void Time::Reset(Clock c) {
    clock = c;
    deltaTime = FIXED_STEP;
    time = 0;
    frameCount = 0;
    realDeltaTime = FIXED_STEP;
    idle = false;
    lastFrame = std::chrono::steady_clock::now();
}

void Time::BeginFrame() {
    if (frameCount > 0) {
        if (clock == Clock::Virtual) {
            deltaTime = FIXED_STEP;
            realDeltaTime = FIXED_STEP;
            time += deltaTime;
        } else {
            auto now = std::chrono::steady_clock::now();
            realDeltaTime = std::max(std::chrono::duration<float>(now - lastFrame).count(), 0.0001f);
            // A stall (debugger, window drag) must not make animations jump by seconds.
            deltaTime = idle ? FIXED_STEP : std::min(realDeltaTime, 0.1f);
            lastFrame = now;
            time += realDeltaTime;
        }
        idle = false;
    } else {
        lastFrame = std::chrono::steady_clock::now();
    }
    ++frameCount;
}
