// Walls must keep fills apart at any line weight, yet let a fill run under a line's soft edge.
#include <gtest/gtest.h>

#include "coloring/ScanlineAlgorithm.h"
#include "coloring/WallSet.h"
#include "tools/content/AreaLabels.h"
#include "tools/content/WallChooser.h"

namespace {

constexpr int N = 128;

std::string Svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">"
           "<g fill=\"none\" stroke=\"#000\">" +
           body + "</g></svg>";
}

LineArt Render(const std::string& body) {
    auto art = LineArt::FromSvgText(Svg(body), "test.svg", N);
    EXPECT_TRUE(art.ok()) << (art.ok() ? "" : art.error());
    return std::move(art.value());
}

// Pixels (rows from the top) that the app's fill covers from a seed, through the app's own wall set.
std::vector<uint8_t> FillFrom(const WallChooser& walls, int x, int y) {
    auto set = WallSet::Build(walls.ToWalls(), WallRows::AddMissing, N);
    EXPECT_TRUE(set.ok());
    ScanLineResult result = ScanlineAlgorithm::ScanLineColorRegion(set.value(), Point(x, N - 1 - y), N);
    std::vector<uint8_t> filled(N * N, 0);
    for (const auto& span : result.Spans()) {
        for (int c = span.minColumn; c <= span.maxColumn; ++c) {
            filled[(N - 1 - span.row) * N + c] = 1;
        }
    }
    return filled;
}

} // namespace

struct LineCase {
    const char* name;
    std::string body;
};

class WallChooserLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(WallChooserLines, FillInsideACircleNeverReachesOutside) {
    LineArt art = Render(GetParam().body);
    WallChooser walls = WallChooser::Choose(art);
    auto filled = FillFrom(walls, 64, 64);
    EXPECT_TRUE(filled[64 * N + 64]);
    EXPECT_FALSE(filled[2 * N + 2]) << "fill leaked to the corner";
    EXPECT_EQ(walls.lineAreas, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, WallChooserLines,
    ::testing::Values(LineCase{"Thick", "<circle cx=\"64\" cy=\"64\" r=\"40\" stroke-width=\"6\"/>"},
                      LineCase{"Hairline", "<circle cx=\"64\" cy=\"64\" r=\"40.3\" stroke-width=\"0.9\"/>"},
                      LineCase{"GrayHalfPixel", "<circle cx=\"64\" cy=\"64\" r=\"40\" stroke=\"#555\" stroke-width=\"1\"/>"},
                      LineCase{"ThinDiagonalSquare",
                               "<path d=\"M64 20 L108 64 L64 108 L20 64 Z\" stroke-width=\"1.1\"/>"}),
    [](const auto& info) { return info.param.name; });

TEST(WallChooser, FillRunsUnderTheSoftEdgeOfAThickLine) {
    LineArt art = Render("<circle cx=\"64\" cy=\"64\" r=\"40.4\" stroke-width=\"6\"/>");
    WallChooser walls = WallChooser::Choose(art);
    auto inside = FillFrom(walls, 64, 64);
    auto outside = FillFrom(walls, 2, 2);
    int fringe = 0;
    for (int i = 0; i < N * N; ++i) {
        uint8_t c = art.coverage[i];
        if (c >= WallChooser::LOW_COVERAGE && c < WallChooser::HIGH_COVERAGE) {
            ++fringe;
            // Every half-covered pixel is colored by one of the two sides: no light halo around the line.
            EXPECT_TRUE(inside[i] || outside[i]) << "soft edge pixel " << i % N << "," << i / N << " left bare";
        }
        if (c >= WallChooser::HIGH_COVERAGE) {
            EXPECT_TRUE(walls.wall[i]);
        }
    }
    EXPECT_GT(fringe, 100);
}

TEST(WallChooser, TinyPocketsAreWalledAndCounted) {
    // A 3 x 3 px box inside a larger square: too small to see, so it joins the lines.
    LineArt art = Render("<rect x=\"20\" y=\"20\" width=\"88\" height=\"88\" stroke-width=\"2\"/>"
                         "<rect x=\"60\" y=\"60\" width=\"5\" height=\"5\" stroke-width=\"1\"/>");
    WallChooser walls = WallChooser::Choose(art);
    std::vector<uint8_t> open(N * N);
    for (int i = 0; i < N * N; ++i) {
        open[i] = !walls.wall[i];
    }
    AreaLabels areas = AreaLabels::Label(open, N);
    for (auto size : areas.areaSize) {
        EXPECT_GE(size, WallChooser::MIN_AREA);
    }
    EXPECT_EQ(walls.absorbedAreas, 1);
}

TEST(WallChooser, WallListHasEveryRowTopFirst) {
    LineArt art = Render("<circle cx=\"64\" cy=\"64\" r=\"30\" stroke-width=\"3\"/>");
    Walls walls = WallChooser::Choose(art).ToWalls();
    ASSERT_EQ(walls.walls.size(), static_cast<size_t>(N));
    for (int k = 0; k < N; ++k) {
        EXPECT_EQ(walls.walls[k].row, N - 1 - k);
    }
}
