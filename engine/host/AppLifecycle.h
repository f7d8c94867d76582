// Maps what the desktop does to the window onto the engine's lifecycle, which the scenes keep their
// work by: a close (window, SIGTERM, SIGINT) pauses, so the work is stored, then quits; hiding
// (minimize) pauses and showing again resumes; losing the focus only tells the scenes to keep the
// work, nothing stops.
#pragma once

#include <vector>

#include "engine/platform/Backend.h"

class Engine;

class AppLifecycle {
public:
    explicit AppLifecycle(Engine& engine) : engine(engine) {}

    // One frame's events, oldest first.
    void Apply(const std::vector<WindowEvent>& events);

    bool IsHidden() const { return hidden; }
    bool IsPaused() const { return paused; }
    bool IsClosed() const { return closed; }

private:
    void Pause();

    Engine& engine;
    bool hidden = false;
    bool paused = false;
    bool closed = false;
};
