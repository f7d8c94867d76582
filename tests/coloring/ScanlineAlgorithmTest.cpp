#include "coloring/ScanlineAlgorithm.h"

#include <random>

#include <gtest/gtest.h>

#include "tests/coloring/LiteralScanline.h"

namespace {

struct Picture {
    int size;
    std::vector<std::vector<bool>> wall; // [row][column]
    std::vector<bool> present;

    explicit Picture(int n) : size(n), wall(n, std::vector<bool>(n, false)), present(n, true) {}

    WallSet ToWallSet() const {
        WallSet set(size);
        for (int row = 0; row < size; ++row) {
            if (!present[row]) {
                continue;
            }
            set.AddRow(row);
            for (int c = 0; c < size; ++c) {
                if (wall[row][c]) {
                    set.AddWall(row, c);
                }
            }
        }
        return set;
    }
    void Set(int x, int y) {
        if (x >= 0 && y >= 0 && x < size && y < size) {
            wall[y][x] = true;
        }
    }
};

// Line art in miniature: strokes, rings, boxes, specks, and a few rows without an entry.
Picture RandomPicture(std::mt19937& rng, int n) {
    Picture p(n);
    auto coord = [&] { return std::uniform_int_distribution<int>(-2, n + 1)(rng); };
    int shapes = std::uniform_int_distribution<int>(2, 8)(rng);
    for (int i = 0; i < shapes; ++i) {
        int kind = rng() % 3;
        if (kind == 0) {
            int x0 = coord(), y0 = coord(), x1 = coord(), y1 = coord();
            int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
            for (int s = 0; s <= steps; ++s) {
                p.Set(x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps);
            }
        } else if (kind == 1) {
            int cx = coord(), cy = coord(), r = 2 + rng() % (n / 2);
            for (int a = 0; a < 720; ++a) {
                double t = a * 3.14159265358979 / 360;
                p.Set(cx + static_cast<int>(std::lround(r * std::cos(t))),
                      cy + static_cast<int>(std::lround(r * std::sin(t))));
            }
        } else {
            int x0 = coord(), y0 = coord(), x1 = coord(), y1 = coord();
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
                p.Set(x, y0);
                p.Set(x, y1);
            }
            for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
                p.Set(x0, y);
                p.Set(x1, y);
            }
        }
    }
    int specks = rng() % (n * 2);
    for (int i = 0; i < specks; ++i) {
        p.Set(rng() % n, rng() % n);
    }
    int missing = rng() % 3;
    for (int i = 0; i < missing; ++i) {
        p.present[rng() % n] = false;
    }
    return p;
}

void ExpectSameAsLiteral(const WallSet& set, const Literal::WallPixels& pixels, Point seed, int imageSize) {
    auto fast = ScanlineAlgorithm::ScanLineColorRegion(set, seed, imageSize);
    auto slow = Literal::ScanlineAlgorithm::ScanLineColorRegion(pixels, seed, imageSize);
    ASSERT_EQ(Literal::Sorted(fast), Literal::Sorted(slow))
        << "seed " << seed.ToString() << " size " << imageSize;
    ASSERT_EQ(Literal::InRowOrder(fast), Literal::InRowOrder(slow))
        << "seed " << seed.ToString() << " size " << imageSize;
    ASSERT_EQ(fast.RowCount(), static_cast<int>(slow.size()));
}

TEST(ScanlineAlgorithm, GivesTheSpansOfTheLiteralStepsOnRandomPictures) {
    std::mt19937 rng(1234);
    for (int picture = 0; picture < 60; ++picture) {
        int n = std::uniform_int_distribution<int>(3, 140)(rng);
        Picture p = RandomPicture(rng, n);
        WallSet set = p.ToWallSet();
        auto pixels = Literal::ToWallPixels(set);
        // Sometimes the caller's size is below the wall set's.
        int imageSize = (picture % 5 == 4) ? std::max(1, n - 1 - static_cast<int>(rng() % 8)) : n;
        std::vector<Point> seeds = {
            {0, 0}, {imageSize - 1, 0}, {0, imageSize - 1}, {imageSize - 1, imageSize - 1}};
        for (int i = 0; i < 40; ++i) {
            seeds.emplace_back(rng() % imageSize, rng() % imageSize);
        }
        for (int row = 0; row < imageSize; ++row) {
            for (int c = 0; c < imageSize && seeds.size() < 70; ++c) {
                if (p.wall[row][c] && rng() % 7 == 0) {
                    seeds.emplace_back(c, row); // seeds on walls
                }
            }
            if (!p.present[row]) {
                seeds.emplace_back(rng() % imageSize, row);
            }
        }
        for (Point seed : seeds) {
            ExpectSameAsLiteral(set, pixels, seed, imageSize);
        }
    }
}

TEST(ScanlineAlgorithm, ReusedResultGivesTheSameSpansFillAfterFill) {
    std::mt19937 rng(99);
    Picture p = RandomPicture(rng, 90);
    WallSet set = p.ToWallSet();
    auto pixels = Literal::ToWallPixels(set);
    ScanLineResult reused;
    for (int i = 0; i < 200; ++i) {
        Point seed(rng() % 90, rng() % 90);
        ScanlineAlgorithm::ScanLineColorRegion(set, seed, 90, reused);
        ASSERT_EQ(Literal::Sorted(reused),
                  Literal::Sorted(Literal::ScanlineAlgorithm::ScanLineColorRegion(pixels, seed, 90)));
    }
}

// Rows are given top first, '#' a wall, '-' marks a row without an entry.
WallSet FromArt(const std::vector<std::string>& art) {
    int n = static_cast<int>(art.size());
    WallSet set(n);
    for (int i = 0; i < n; ++i) {
        int row = n - 1 - i;
        if (art[i][0] == '-') {
            continue;
        }
        set.AddRow(row);
        for (int c = 0; c < n; ++c) {
            if (art[i][c] == '#') {
                set.AddWall(row, c);
            }
        }
    }
    return set;
}

using Spans = std::vector<Literal::SpanKey>;
Spans Fill(const WallSet& set, Point seed) {
    Spans out;
    for (auto [row, a, b, dir] :
         Literal::Sorted(ScanlineAlgorithm::ScanLineColorRegion(set, seed, set.Size()))) {
        out.emplace_back(row, a, b, 0);
    }
    return out;
}

TEST(ScanlineAlgorithm, FillsBothArmsAndTheBottomOfAUButNotItsHollow) {
    WallSet set = FromArt({
        "########",
        "#..#...#",
        "#..#...#",
        "#......#",
        "########",
        "........",
        "........",
        "........",
    });
    Spans expected = {{4, 1, 6, 0}, {5, 1, 2, 0}, {5, 4, 6, 0}, {6, 1, 2, 0}, {6, 4, 6, 0}};
    EXPECT_EQ(Fill(set, Point(1, 6)), expected);
    EXPECT_EQ(Fill(set, Point(5, 5)), expected); // from the other arm
}

TEST(ScanlineAlgorithm, RowWithoutEntryStopsTheFillAndSeedThereGivesNothing) {
    WallSet set = FromArt({
        "....",
        "-...",
        "....",
        "....",
    });
    EXPECT_EQ(Fill(set, Point(1, 0)), (Spans{{0, 0, 3, 0}, {1, 0, 3, 0}}));
    EXPECT_TRUE(ScanlineAlgorithm::ScanLineColorRegion(set, Point(1, 2), 4).empty());
    EXPECT_EQ(ScanlineAlgorithm::ScanLineColorRegion(set, Point(1, 2), 4).RowCount(), 0);
}

TEST(ScanlineAlgorithm, SeedOnAWallStillGetsItsOwnSpan) {
    WallSet set = FromArt({
        ".#.#.",
        "#####",
        "##.##",
        "#####",
        ".....",
    });
    // The seed pixel is not tested: [2, 2] on its row, and the fill goes on only where column 2 is
    // open above or below.
    EXPECT_EQ(Fill(set, Point(2, 3)), (Spans{{2, 2, 2, 0}, {3, 2, 2, 0}, {4, 2, 2, 0}}));
    EXPECT_EQ(Fill(set, Point(2, 1)), (Spans{{0, 0, 4, 0}, {1, 2, 2, 0}, {2, 2, 2, 0}}));
}

TEST(ScanlineAlgorithm, OpenRowSpansThePictureAndOneRowRegionCountsOne) {
    WallSet set = FromArt({
        "......",
        "######",
        "......",
        "######",
        "......",
        "......",
    });
    auto result = ScanlineAlgorithm::ScanLineColorRegion(set, Point(3, 3), 6);
    EXPECT_EQ(Fill(set, Point(3, 3)), (Spans{{3, 0, 5, 0}}));
    EXPECT_EQ(result.RowCount(), 1);
    EXPECT_EQ(ScanlineAlgorithm::ScanLineColorRegion(set, Point(5, 0), 6).RowCount(), 2);
    EXPECT_TRUE(ScanlineAlgorithm::ScanLineColorRegion(set, Point(6, 0), 6).empty());
    EXPECT_TRUE(ScanlineAlgorithm::ScanLineColorRegion(set, Point(0, -1), 6).empty());
}

} // namespace
