#include "engine/host/Monkey.h"

#include <algorithm>
#include <cstdio>

namespace {
AutomationCommand Command(AutomationCommandKind kind, std::vector<float> numbers) {
    AutomationCommand command;
    command.kind = kind;
    command.numbers = std::move(numbers);
    command.source = "monkey";
    return command;
}
} // namespace

Monkey::Monkey(uint32_t seed, double seconds, Limits limits_) : random(seed), limits(limits_) {
    auto now = std::chrono::steady_clock::now();
    end = now + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    nextCheck = now + std::chrono::seconds(1);
    lastReachable = now;
}

AutomationCommand Monkey::Next(const std::vector<Vector2>& buttons, int width, int height) {
    using K = AutomationCommandKind;
    ++actions;
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    auto anyX = [&] { return static_cast<float>(Uniform(0, static_cast<int>(w) - 1)); };
    auto anyY = [&] { return static_cast<float>(Uniform(0, static_cast<int>(h) - 1)); };
    // A paused app gets its resume before anything else, as a device gives it.
    if (paused) {
        paused = false;
        return Command(K::Resume, {});
    }
    const int roll = Uniform(0, 99);
    if (roll < 40 && !buttons.empty()) {
        Vector2 at = buttons[static_cast<size_t>(Uniform(0, static_cast<int>(buttons.size()) - 1))];
        return Command(K::Tap, {at.x, at.y});
    }
    if (roll < 55)
        return Command(K::Tap, {anyX(), anyY()});
    if (roll < 67)
        return Command(K::Drag, {anyX(), anyY(), anyX(), anyY(), static_cast<float>(Uniform(2, 20))});
    if (roll < 73)
        return Command(K::Pinch, {anyX(), anyY(), static_cast<float>(Uniform(40, 300)),
                                  static_cast<float>(Uniform(40, 600)), static_cast<float>(Uniform(4, 20))});
    if (roll < 81)
        return Command(K::Wheel, {anyX(), anyY(), static_cast<float>(Uniform(-8, 8))});
    if (roll < 87) {
        AutomationCommand key = Command(K::Key, {});
        const KeyCode keys[] = {KeyCode::Escape, KeyCode::Back, KeyCode::Return, KeyCode::Z};
        key.key = keys[Uniform(0, 3)];
        key.control = key.key == KeyCode::Z;
        return key;
    }
    if (roll < 90) {
        paused = true;
        return Command(K::Pause, {});
    }
    if (roll < 93) {
        // Mostly the usual shapes, now and then a squeezed one.
        const int sizes[][2] = {{540, 960}, {360, 640}, {768, 1024}, {1280, 720}, {1366, 768}, {1920, 1080}};
        if (Uniform(0, 9) == 0)
            return Command(K::Resize,
                           {static_cast<float>(Uniform(16, 1200)), static_cast<float>(Uniform(16, 1200))});
        const auto& s = sizes[Uniform(0, 5)];
        return Command(K::Resize, {static_cast<float>(s[0]), static_cast<float>(s[1])});
    }
    return Command(K::Frames, {static_cast<float>(Uniform(1, 40))});
}

std::string Monkey::Check(const std::vector<Vector2>& buttons, double largestFrameMs, long rssKb,
                          int routineFailures) {
    auto now = std::chrono::steady_clock::now();
    if (!buttons.empty())
        lastReachable = now;
    if (routineFailuresAtStart < 0)
        routineFailuresAtStart = routineFailures;
    if (now < nextCheck)
        return {};
    nextCheck = now + std::chrono::seconds(1);
    char why[160] = "";
    if (routineFailures > routineFailuresAtStart)
        std::snprintf(why, sizeof why, "a routine ended by an exception (%d so far)",
                      routineFailures - routineFailuresAtStart);
    else if (largestFrameMs > limits.maxFrameMs)
        std::snprintf(why, sizeof why, "a frame took %.0f ms (bound %.0f)", largestFrameMs,
                      limits.maxFrameMs);
    else if (rssKb / 1024.0 > limits.maxRssMb)
        std::snprintf(why, sizeof why, "resident memory %.0f MB (bound %.0f)", rssKb / 1024.0,
                      limits.maxRssMb);
    else if (std::chrono::duration<double>(now - lastReachable).count() > limits.stuckSeconds)
        std::snprintf(why, sizeof why, "nothing could be tapped for %.0f s: a curtain or dialog is stuck",
                      limits.stuckSeconds);
    return why;
}
