/*
 * Checks how a window's size and density choose a layout, and how that layout becomes a canvas
 * size. The class rule and the frame calculation are called directly with numbers; only the
 * listener test goes through the shared Screen state, which it resets before use.
 */
#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "view/AdaptiveCanvas.h"
#include "view/WindowClass.h"

// A square window counts as landscape, yet 0 x 0 is a portrait phone, so an empty window is told
// apart from other squares. A density of 0 must not be divided by.
TEST(WindowClasses, PortraitWindowsKeepTheTabletRuleWiderOnesAreLandscape) {
    struct Case {
        int width, height;
        float dpi;
        WindowClass expected;
        // With 2 pixels a point, 1080 x 1920 at 192 is judged as 540 x 960 at 96.
        float pixelsPerPoint = 1;
    } cases[] = {
        {1080, 1920, 420, WindowClass::PortraitPhone},
        {540, 960, 0, WindowClass::PortraitPhone},
        {540, 960, 96, WindowClass::PortraitPhone}, // a tablet's inches, too few pixels for its layout
        {1536, 2048, 264, WindowClass::PortraitTablet},
        {768, 1024, 96, WindowClass::PortraitTablet},
        {1280, 720, 96, WindowClass::Landscape},
        {1920, 1080, 420, WindowClass::Landscape},
        {1000, 1000, 96, WindowClass::Landscape},
        {16, 16, 96, WindowClass::Landscape},
        {0, 0, 96, WindowClass::PortraitPhone},
        // Two pixels a point: the layout of a window of the same points at one pixel a point.
        {1080, 1920, 192, WindowClass::PortraitPhone, 2},
        {1536, 2048, 192, WindowClass::PortraitTablet, 2},
        {2560, 1440, 192, WindowClass::Landscape, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowClasses::Of(c.width, c.height, c.dpi, c.pixelsPerPoint), c.expected)
            << c.width << "x" << c.height << " at " << c.pixelsPerPoint;
    }
}

TEST(AdaptiveCanvas, UprightFixesTheWidthLandscapeFixesTheHeight) {
    // Half the reference width gives half a pixel per unit, so the height is 960 / 0.5 = 1920
    // units.
    LayoutFrame phone = AdaptiveCanvas::FrameFor(540, 960, 0);
    EXPECT_FLOAT_EQ(phone.canvasSize.x, 1080);
    EXPECT_FLOAT_EQ(phone.canvasSize.y, 1920);
    LayoutFrame wide = AdaptiveCanvas::FrameFor(1920, 1080, 96);
    EXPECT_TRUE(wide.IsLandscape());
    EXPECT_FLOAT_EQ(wide.canvasSize.y, WindowClasses::LANDSCAPE_REFERENCE_HEIGHT);
    EXPECT_NEAR(wide.canvasSize.x, 1920 * WindowClasses::LANDSCAPE_REFERENCE_HEIGHT / 1080, 0.5f);
    // A window of no size still gives a frame that divides by nothing.
    LayoutFrame none = AdaptiveCanvas::FrameFor(0, 0, 96);
    // Callers may divide by this value, so it must stay above zero.
    EXPECT_GT(none.pixelsPerUnit, 0);
    EXPECT_FLOAT_EQ(none.canvasSize.x, 0);
}

TEST(AdaptiveCanvas, TellsItsListenersOnceAndAgainOnEveryChangeOfSize) {
    Screen::Reset();
    AdaptiveCanvas adaptive;
    std::vector<WindowClass> seen;
    adaptive.onLayout.push_back([&](const LayoutFrame& f) { seen.push_back(f.windowClass); });
    adaptive.Update();
    // The size has not changed since the last call, so this adds nothing: four updates, three
    // entries.
    adaptive.Update();
    Screen::SetResolution(1920, 1080);
    adaptive.Update();
    Screen::Reset();
    adaptive.Update();
    EXPECT_EQ(seen, (std::vector<WindowClass>{WindowClass::PortraitPhone, WindowClass::Landscape,
                                              WindowClass::PortraitPhone}));
}
