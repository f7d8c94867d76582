// The three shapes of window the screens lay themselves out for, chosen from the window's aspect
// and size: a phone or a tablet held upright (the tablet rule decides between them), or a window
// wider than a 4:3 tablet held upright, which gets the landscape layout.
#pragma once

enum class WindowClass { PortraitPhone, PortraitTablet, Landscape };

class WindowClasses {
public:
    // Width over height beyond which a window is landscape: a little wider than 3:4, so an
    // upright 4:3 tablet keeps the portrait layout.
    static constexpr float LANDSCAPE_ASPECT = 0.8f;
    // Canvas units from the bottom edge to the top in the landscape layout; the portrait layouts
    // fix their width instead (1080 on a phone, 1536 on a tablet).
    static constexpr float LANDSCAPE_REFERENCE_HEIGHT = 1500;
    // An upright window narrower than this keeps the phone layout even where the tablet rule
    // holds (a desktop window of a few hundred points on a large monitor): laid out 1536 units
    // wide it would draw its text at a third of a point per unit, too small to read. Points, so a
    // HiDPI window (two pixels a point) gets the layout a window of its size gets on any display.
    static constexpr int MIN_TABLET_WIDTH = 768; // points

    // width and height in window pixels, dpi in pixels per inch; pixelsPerPoint: 2 on a HiDPI display.
    static WindowClass Of(int width, int height, float dpi, float pixelsPerPoint = 1);
    // The class of the current Screen.
    static WindowClass Current();
    static bool IsLandscape(WindowClass c) { return c == WindowClass::Landscape; }
    static const char* Name(WindowClass c);
};
