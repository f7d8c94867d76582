#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"

CanvasRegistry::CanvasRegistry(Engine& engine) {
    // The registry lives as long as the engine, so the hook may hold the engine itself.
    engine.AddFrameHook(FramePhase::Late, [&engine] { Canvas::LayoutAll(engine); });
}

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end())
        canvases.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) {
    std::erase(canvases, canvas);
}
