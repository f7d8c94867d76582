// The automation's monkey: a seeded stream of random input (taps on the buttons a tap would reach and
// anywhere else, drags, pinches, wheel turns, keys, pauses and resumes, window resizes) for a given
// wall time, with the checks a soak makes once a second: memory within a bound, no frame over a
// bound, no routine ended by an exception, and no screen where nothing can be tapped for long (a
// curtain or dialog that never goes).
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/host/AutomationScript.h"

class Monkey {
public:
    struct Limits {
        double maxFrameMs = 1000; // one frame's update and draw; generous under the sanitizers
        double maxRssMb = 2048;   // resident memory
        double stuckSeconds = 30; // wall seconds without a button a tap would reach
    };

    Monkey(uint32_t seed, double seconds, Limits limits);

    bool Over() const { return std::chrono::steady_clock::now() >= end; }
    // The next thing to do: `buttons` are the window points (origin top-left) of the buttons a tap
    // would reach now.
    AutomationCommand Next(const std::vector<Vector2>& buttons, int width, int height);
    // Called every frame; once a wall second has passed it checks the bounds and returns why the
    // soak fails, or "".
    std::string Check(const std::vector<Vector2>& buttons, double largestFrameMs, long rssKb,
                      int routineFailures);

    long GetActions() const { return actions; }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::mt19937 random;
    Limits limits;
    std::chrono::steady_clock::time_point end;
    std::chrono::steady_clock::time_point nextCheck;
    std::chrono::steady_clock::time_point lastReachable;
    int routineFailuresAtStart = -1;
    bool paused = false;
    long actions = 0;
};
