// The enabled canvases of one engine, kept up to date by the canvases themselves as they are
// enabled, disabled and destroyed, so drawing, raycasts and layout never search the tree for them.
// The first canvas of an engine makes it; from then on it lays out the root canvases in the late
// phase of every frame, with or without an event system.
#pragma once

#include <vector>

class Canvas;
class Engine;

class CanvasRegistry {
public:
    explicit CanvasRegistry(Engine& engine);
    CanvasRegistry(const CanvasRegistry&) = delete;
    CanvasRegistry& operator=(const CanvasRegistry&) = delete;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // In the order they were enabled; nested canvases included.
    const std::vector<Canvas*>& GetEnabled() const { return canvases; }

private:
    std::vector<Canvas*> canvases;
};
