// Frame time as the game sees it. Headless runs use a virtual clock with a fixed step, so
// "wait 0.5 s" is exactly 30 frames at 60 fps.
#pragma once

#include <chrono>

class Time {
public:
    static constexpr float FIXED_STEP = 1.0f / 60.0f; // seconds per frame on the virtual clock

    static float deltaTime; // = 1/60  // duration of the last frame, in seconds; set by the frame loop
    static float time;      // seconds since the clock was reset, at the start of this frame
    static long frameCount; // frames begun since the clock was reset
    // Wall seconds since the last frame, unclamped (FIXED_STEP on the virtual clock): timers that
    // must fire on time across the frame loop's sleeps count with this, animations with deltaTime.
    static float realDeltaTime;

    enum class Clock { Virtual, Real };
    static void Reset(Clock clock);
    static Clock GetClock() { return clock; }
    // Called by the frame loop at the start of every frame.
    static void BeginFrame();
    // The frame loop slept (nothing moved): the next frame's deltaTime is one nominal step, so an
    // animation it starts does not begin with a jump, while time and realDeltaTime count the sleep.
    static void MarkIdle() { idle = true; }

private:
    static Clock clock;
    static std::chrono::steady_clock::time_point lastFrame;
    static bool idle;
};
