#include "coloring/ScanlineAlgorithmv2.h"

#include <random>

#include <gtest/gtest.h>

#include "tests/coloring/LiteralScanline.h"

namespace {

const Color32 PALETTE[] = {{10, 20, 30, 255}, {200, 0, 0, 255}, {0, 0, 0, 0}, {10, 20, 30, 254}};

// Blobs of a few colors drawn by random walks, with specks; the last palette entry differs from the
// first only in alpha, so the match must look at all four channels.
Texture2D RandomRegions(std::mt19937& rng, int w, int h) {
    Texture2D t(w, h);
    t.Fill(PALETTE[2]);
    int walks = 1 + rng() % 6;
    for (int i = 0; i < walks; ++i) {
        Color32 c = PALETTE[rng() % 4];
        int x = rng() % w, y = rng() % h;
        int steps = rng() % (w * h);
        for (int s = 0; s < steps; ++s) {
            t.Row(y)[x] = c;
            // Diagonal steps too, so regions touch at corners.
            x = std::clamp(x + static_cast<int>(rng() % 3) - 1, 0, w - 1);
            y = std::clamp(y + static_cast<int>(rng() % 3) - 1, 0, h - 1);
        }
    }
    int specks = rng() % (w * h / 4 + 1);
    for (int i = 0; i < specks; ++i) {
        t.Row(rng() % h)[rng() % w] = PALETTE[rng() % 4];
    }
    return t;
}

TEST(ScanlineAlgorithmv2, GivesTheSpansOfTheLiteralStepsOnRandomTextures) {
    std::mt19937 rng(4321);
    for (int picture = 0; picture < 80; ++picture) {
        int w = std::uniform_int_distribution<int>(1, 70)(rng);
        int h = std::uniform_int_distribution<int>(1, 70)(rng);
        Texture2D t = RandomRegions(rng, w, h);
        std::vector<Point> seeds = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
        for (int i = 0; i < 40; ++i) {
            seeds.emplace_back(rng() % w, rng() % h);
        }
        for (Point seed : seeds) {
            // Mostly the seed's own color; sometimes a key the seed pixel does not have.
            Color32 key = rng() % 4 ? t.Row(seed.y)[seed.x] : PALETTE[rng() % 4];
            auto fast = ScanlineAlgorithmv2::ScanLineColorRegion(t, seed, key);
            auto slow = Literal::ScanlineAlgorithmv2::ScanLineColorRegion(t, seed, key);
            ASSERT_EQ(Literal::Sorted(fast), Literal::Sorted(slow))
                << "seed " << seed.ToString() << " in " << w << "x" << h;
            ASSERT_EQ(Literal::InRowOrder(fast), Literal::InRowOrder(slow))
                << "seed " << seed.ToString() << " in " << w << "x" << h;
            ASSERT_EQ(fast.RowCount(), static_cast<int>(slow.size()));
        }
    }
}

// Rows are given top first; 'x' has the key color.
Texture2D FromArt(const std::vector<std::string>& art) {
    int h = static_cast<int>(art.size());
    int w = static_cast<int>(art[0].size());
    Texture2D t(w, h);
    for (int i = 0; i < h; ++i) {
        for (int c = 0; c < w; ++c) {
            t.Row(h - 1 - i)[c] = art[i][c] == 'x' ? PALETTE[0] : PALETTE[1];
        }
    }
    return t;
}

std::vector<Literal::SpanKey> Fill(const Texture2D& t, Point seed) {
    std::vector<Literal::SpanKey> out;
    for (auto [row, a, b, dir] :
         Literal::Sorted(ScanlineAlgorithmv2::ScanLineColorRegion(t, seed, PALETTE[0]))) {
        out.emplace_back(row, a, b, 0);
    }
    return out;
}

TEST(ScanlineAlgorithmv2, RegionsTouchingAtACornerAreOneRegion) {
    Texture2D t = FromArt({
        "xx....",
        "xx....",
        "..xx..",
        "..xx..",
        "....x.",
        ".....x",
    });
    EXPECT_EQ(Fill(t, Point(0, 5)),
              (std::vector<Literal::SpanKey>{
                  {0, 5, 5, 0}, {1, 4, 4, 0}, {2, 2, 3, 0}, {3, 2, 3, 0}, {4, 0, 1, 0}, {5, 0, 1, 0}}));
    EXPECT_EQ(Fill(t, Point(5, 0)).size(), 6u); // and from the far end of the diagonal chain
}

TEST(ScanlineAlgorithmv2, SeedInTheLastColumnEndsThereAndOneRowCountsOne) {
    Texture2D t = FromArt({
        "......",
        "..xxxx",
        "......",
    });
    auto result = ScanlineAlgorithmv2::ScanLineColorRegion(t, Point(5, 1), PALETTE[0]);
    EXPECT_EQ(Fill(t, Point(5, 1)), (std::vector<Literal::SpanKey>{{1, 2, 5, 0}}));
    EXPECT_EQ(result.RowCount(), 1);
    EXPECT_TRUE(ScanlineAlgorithmv2::ScanLineColorRegion(t, Point(6, 1), PALETTE[0]).empty());
}

} // namespace
