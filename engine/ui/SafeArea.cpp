#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Screen.h"

namespace {

float Band(float pixels, float pixelsPerUnit) {
    if (!std::isfinite(pixels) || pixels <= 0)
        return 0;
    return pixels / pixelsPerUnit;
}

} // namespace

SafeArea::Insets SafeArea::InUnits(float pixelsPerUnit) {
    Insets insets;
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || Screen::width <= 0 || Screen::height <= 0)
        return insets;
    const Rect& safe = Screen::safeArea;
    // The safe area counts from the bottom-left corner; the insets are the bands outside it.
    insets.bottom = Band(safe.y, pixelsPerUnit);
    insets.left = Band(safe.x, pixelsPerUnit);
    insets.top = Band(static_cast<float>(Screen::height) - safe.yMax(), pixelsPerUnit);
    insets.right = Band(static_cast<float>(Screen::width) - safe.xMax(), pixelsPerUnit);
    return insets;
}
