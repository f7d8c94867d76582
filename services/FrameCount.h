// Durations of the overlays' animations as whole frames, so a fade ends exactly on its target.
#pragma once

#include <cmath>

// seconds / frameSeconds raised to the next integer, at least 1. A quotient a rounding hair above a
// whole number (2 s at 1/60 s is 120.00001 in floats) counts as that number.
inline int FrameCount(float seconds, float frameSeconds) {
    if (!(frameSeconds > 0) || !(seconds > 0)) {
        return 1;
    }
    double frames = std::ceil(static_cast<double>(seconds) / frameSeconds - 1e-4);
    if (!(frames >= 1)) {
        return 1;
    }
    return frames > 1e6 ? 1000000 : static_cast<int>(frames);
}
