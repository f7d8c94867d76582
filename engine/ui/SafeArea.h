// The bands the status bar, a notch or a gesture bar take at the window's edges, in canvas units:
// the one place that turns Screen::safeArea into insets, so every screen agrees.
#pragma once

class SafeArea {
public:
    struct Insets {
        float top = 0;    // canvas units
        float bottom = 0; // canvas units
        float left = 0;   // canvas units
        float right = 0;  // canvas units
    };

    // The insets for a canvas that maps one unit to pixelsPerUnit window pixels (a root
    // canvas's scaleFactor()). A safe area larger than the window, or a window or scale of no
    // size, gives no inset rather than a negative or endless one.
    static Insets InUnits(float pixelsPerUnit);
};
