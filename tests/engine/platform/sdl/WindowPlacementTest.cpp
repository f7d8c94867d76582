#include <gtest/gtest.h>

#include "engine/platform/sdl/WindowPlacement.h"

namespace {

const DisplayArea LAPTOP{0, 0, 1366, 740}; // 1366 x 768 less a 28-point panel
const DisplayArea WIDE{1366, 0, 1920, 1050};

TEST(WindowPlacement, TheFirstWindowIsPortraitAtNinetyPercentOfTheUsableHeight) {
    WindowGeometry g = WindowPlacement::Choose({LAPTOP}, std::nullopt, std::nullopt);
    EXPECT_EQ(g.height, 666);
    EXPECT_EQ(g.width, 375); // 9:16
    EXPECT_TRUE(WindowPlacement::Fits(g, LAPTOP));
    EXPECT_EQ(g.x, (1366 - 375) / 2);
    // A display narrower than 9:16 of its height limits by the width.
    WindowGeometry narrow = WindowPlacement::Default({0, 0, 400, 1400});
    EXPECT_EQ(narrow.width, 360);
    EXPECT_EQ(narrow.height, 640);
}

TEST(WindowPlacement, ARememberedWindowComesBackOnlyWhereItFits) {
    WindowGeometry onWide{1500, 40, 900, 1000, true};
    EXPECT_EQ(WindowPlacement::Choose({LAPTOP, WIDE}, onWide, std::nullopt), onWide);
    std::string why;
    // The wide display is gone: the default on the laptop, and a line saying so.
    WindowGeometry back = WindowPlacement::Choose({LAPTOP}, onWide, std::nullopt, &why);
    EXPECT_EQ(back, WindowPlacement::Default(LAPTOP));
    EXPECT_FALSE(why.empty());
    // A display now smaller than the window.
    EXPECT_EQ(WindowPlacement::Choose({{0, 0, 800, 600}}, WindowGeometry{0, 0, 540, 960}, std::nullopt),
              WindowPlacement::Default({0, 0, 800, 600}));
    // Near the int limits: no overflow, no fit.
    EXPECT_FALSE(WindowPlacement::Fits({2147483000, 0, 8000, 500}, LAPTOP));
}

TEST(WindowPlacement, AGivenSizeIsKeptUpToTheLargestDisplay) {
    EXPECT_EQ(WindowPlacement::Choose({LAPTOP}, std::nullopt, std::make_pair(540, 960)).height, 740);
    std::string why;
    WindowGeometry huge =
        WindowPlacement::Choose({LAPTOP, WIDE}, std::nullopt, std::make_pair(8192, 8192), &why);
    EXPECT_EQ(huge.width, 1920);
    EXPECT_EQ(huge.height, 1050);
    EXPECT_FALSE(why.empty());
    WindowGeometry tiny = WindowPlacement::Choose({LAPTOP}, std::nullopt, std::make_pair(16, 16));
    EXPECT_EQ(tiny.width, 16); // the window's minimum size enlarges it; the layout copes either way
    // No display reported at all: still a window.
    EXPECT_GT(WindowPlacement::Choose({}, std::nullopt, std::nullopt).height, 0);
}

TEST(WindowPlacement, OnlyAWellFormedSizeIsReadBack) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"10,20,540,960", true},
        {"10,20,540,960,max", true},
        {"-1366,0,540,960", true},
        {"", false},
        {"540x960", false},
        {"10,20,540", false},
        {"10,20,540,960,", false},
        {"10,20,540,960,maxi", false},
        {"10,20,15,960", false},
        {"10,20,540,90000", false},
        {"a,b,c,d", false},
        {"10,20,540,960 ", false},
        {"99999999999,0,540,960", false},
    };
    for (const Case& c : cases) {
        auto parsed = WindowPlacement::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed) {
            EXPECT_EQ(WindowPlacement::Parse(WindowPlacement::Format(*parsed)), parsed) << c.text;
        }
    }
}

} // namespace
