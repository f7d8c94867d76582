// The window's size in pixels, its density and the safe area. Backends set these when the window
// opens or changes; tests set them directly.
#pragma once

#include "engine/core/Rect.h"

class Screen {
public:
    static int width;  // pixels
    static int height; // pixels
    static float dpi;  // pixels per inch
    // Pixels per window point: 2 on a HiDPI display, where sizes meant for the eye and the mouse
    // (a picture cell of about 300 points) take twice the pixels.
    static float pixelsPerPoint;
    static Rect safeArea; // pixels, origin bottom-left

    // Sets the size and makes the whole screen the safe area.
    static void SetResolution(int newWidth, int newHeight);
    // Phone defaults: 1080 x 1920 at 420 dpi, no insets.
    static void Reset();
};
