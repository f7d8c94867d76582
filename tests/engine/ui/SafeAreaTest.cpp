#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"

TEST(SafeArea, InsetsAreTheBandsOutsideTheSafeAreaInCanvasUnits) {
    Screen::SetResolution(540, 960);
    Screen::safeArea = Rect(10, 36, 520, 960 - 36 - 72);
    SafeArea::Insets insets = SafeArea::InUnits(0.5f);
    EXPECT_FLOAT_EQ(insets.top, 144);
    EXPECT_FLOAT_EQ(insets.bottom, 72);
    EXPECT_FLOAT_EQ(insets.left, 20);
    EXPECT_FLOAT_EQ(insets.right, 20);
    Screen::Reset();
}

TEST(SafeArea, ASafeAreaBeyondTheWindowOrNoScaleGivesNoInset) {
    Screen::SetResolution(540, 960);
    Screen::safeArea = Rect(-20, -20, 600, 1100);
    SafeArea::Insets beyond = SafeArea::InUnits(1);
    EXPECT_FLOAT_EQ(beyond.top, 0);
    EXPECT_FLOAT_EQ(beyond.bottom, 0);
    Screen::safeArea = Rect(0, std::numeric_limits<float>::infinity(), 540, 10);
    EXPECT_FLOAT_EQ(SafeArea::InUnits(1).bottom, 0);
    EXPECT_FLOAT_EQ(SafeArea::InUnits(0).top, 0);
    Screen::Reset();
}
