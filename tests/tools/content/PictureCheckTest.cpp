// The check must catch what would spoil a picture for the user: leaks, unseen areas, walls on bare ground.
#include <gtest/gtest.h>

#include "tools/content/PictureCheck.h"

namespace {

constexpr int N = 128;

LineArt Render(const std::string& body) {
    auto art = LineArt::FromSvgText("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\">"
                                    "<g fill=\"none\" stroke=\"#000\" stroke-width=\"4\">" +
                                        body + "</g></svg>",
                                    "t.svg", N);
    EXPECT_TRUE(art.ok());
    return std::move(art.value());
}

} // namespace

TEST(PictureCheck, CountsAreasBorderAndLargestShare) {
    // Two nested squares: the ring between them, the inner square and the ground outside.
    LineArt art = Render("<rect x=\"16\" y=\"16\" width=\"96\" height=\"96\"/><rect x=\"40\" y=\"40\" width=\"48\" height=\"48\"/>");
    PictureCheck check = PictureCheck::Run("squares", art, WallChooser::Choose(art));
    EXPECT_TRUE(check.Passed());
    EXPECT_EQ(check.areas, 3);
    EXPECT_EQ(check.borderAreas, 1);
    EXPECT_EQ(check.leaks, 0);
    EXPECT_NEAR(check.largestShare, 0.4, 0.1); // the ring: 96^2 - 48^2 minus lines, of 128^2
    ASSERT_FALSE(check.smallest.empty());
    EXPECT_LT(check.smallest[0], 48 * 48);
    EXPECT_EQ(check.hardToTap, 0);
}

TEST(PictureCheck, ReportsALeakAndAnOpenLineCore) {
    LineArt art = Render("<rect x=\"16\" y=\"16\" width=\"96\" height=\"96\"/>");
    WallChooser walls = WallChooser::Choose(art);
    // Open a gap in the left side of the square, as a faulty wall map would.
    for (int y = 60; y < 64; ++y) {
        for (int x = 0; x < 40; ++x) {
            walls.wall[y * N + x] = 0;
        }
    }
    PictureCheck check = PictureCheck::Run("gap", art, walls);
    EXPECT_FALSE(check.Passed());
    EXPECT_EQ(check.leaks, 1);
    EXPECT_GT(check.openCores, 0);
}

TEST(PictureCheck, WarnsAboutAreasTooSmallToTap) {
    LineArt art = Render("<rect x=\"16\" y=\"16\" width=\"96\" height=\"96\"/>"
                         "<rect x=\"30\" y=\"30\" width=\"14\" height=\"14\" stroke-width=\"2\"/>");
    PictureCheck check = PictureCheck::Run("small", art, WallChooser::Choose(art));
    EXPECT_TRUE(check.Passed());
    EXPECT_EQ(check.hardToTap, 1);
    EXPECT_FALSE(check.warnings.empty());
    EXPECT_EQ(check.merged, 0);
}
