#include "coloring/FillColorUtil.h"

#include <gtest/gtest.h>

namespace {

constexpr Color32 BLANK{0, 0, 0, 0};

// Rows 5 and 6 walled at column 11, rows 4 and 7 all wall; all other rows have no entry.
WallSet StripPicture() {
    WallSet set(2048);
    set.AddWall(5, 11);
    set.AddWall(6, 11);
    for (int c = 0; c < 2048; ++c) {
        set.AddWall(4, c);
        set.AddWall(7, c);
    }
    return set;
}

TEST(FillColorUtil, WidensSpansByOnePixelWithinTheTextureAndTouchesNoOtherRow) {
    WallSet set = StripPicture();
    Texture2D canvas(2048, 2048);
    Color red(1, 0, 0, 1);
    Color32 red32 = red.ToColor32();

    // Spans [0, 10] on rows 5 and 6, painted over columns 0..11.
    EXPECT_EQ(FillColorUtil::BatchFillColorExpandWidth(set, canvas, red, Point(0, 5)), 2);
    for (int row : {5, 6}) {
        for (int c = 0; c <= 11; ++c) {
            EXPECT_EQ(canvas.Row(row)[c], red32) << c;
        }
        EXPECT_EQ(canvas.Row(row)[12], BLANK);
    }
    EXPECT_EQ(canvas.Row(4)[0], BLANK);
    EXPECT_EQ(canvas.Row(7)[0], BLANK);
    // The batch form leaves the upload to the caller.
    EXPECT_TRUE(canvas.PendingUpload().empty());
    canvas.Apply();
    EXPECT_EQ(canvas.PendingUpload().first, 5);
    EXPECT_EQ(canvas.PendingUpload().last, 6);
}

TEST(FillColorUtil, LastColumnSpanPaintsFrom2039AndPlainFormApplies) {
    WallSet set(2048);
    set.AddWall(5, 2039);
    Texture2D canvas(2048, 2048);
    Color blue(0, 0, 1, 1);
    EXPECT_EQ(FillColorUtil::FillColorExpandWidth(set, canvas, blue, Point(2047, 5)), 1);
    EXPECT_EQ(canvas.Row(5)[2038], BLANK);
    for (int c = 2039; c <= 2047; ++c) {
        EXPECT_EQ(canvas.Row(5)[c], blue.ToColor32()) << c;
    }
    EXPECT_EQ(canvas.PendingUpload().first, 5);
    EXPECT_EQ(canvas.PendingUpload().last, 5);
}

TEST(FillColorUtil, SeedRowWithoutEntryPaintsNothingAndReturnsZero) {
    WallSet set = StripPicture();
    Texture2D canvas(2048, 2048);
    EXPECT_EQ(FillColorUtil::FillColorExpandWidth(set, canvas, Color(1, 1, 1, 1), Point(100, 100)), 0);
    EXPECT_TRUE(canvas.PendingUpload().empty());
    for (const Color32& p : canvas.GetPixels32()) {
        ASSERT_EQ(p, BLANK);
    }
}

// Thousands of spans: painting starts while the fill still runs and the spans' storage grows under it.
TEST(FillColorUtil, LargeRegionPaintsTheSamePixelsAsItsSpansTapAfterTap) {
    constexpr int N = 300;
    WallSet set(N);
    for (int row = 0; row < N; ++row) {
        set.AddRow(row);
        for (int c = 2 + row % 3; c < N; c += 3) {
            if (c != N / 2 && (row * 7 + c) % 11 != 0) {
                set.AddWall(row, c); // vertical strokes joined through column N / 2 and small gaps
            }
        }
    }
    Texture2D canvas(N, N);
    Texture2D expected(N, N);
    Color colors[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    for (int tap = 0; tap < 3; ++tap) {
        Point seed(N / 2, (tap * 97) % N);
        int rows = FillColorUtil::FillColorExpandWidth(set, canvas, colors[tap], seed);
        const ScanLineResult& result = FillColorUtil::LastResult();
        ASSERT_GT(result.Spans().size(), 4 * ScanLineResult::FIRST_PUBLISHED);
        ASSERT_EQ(rows, N);
        FillColorUtil::PaintSpans(result, expected, colors[tap].ToColor32(), 1);
        ASSERT_TRUE(canvas.GetPixels32() == expected.GetPixels32()) << "tap " << tap;
        EXPECT_EQ(canvas.PendingUpload().first, 0);
        EXPECT_EQ(canvas.PendingUpload().last, N - 1);
        canvas.ClearPendingUpload();
    }
}

TEST(FillColorUtil, BatchScanlineColorRegionBlackensExactlyTheRegion) {
    Color32 key{12, 34, 56, 255};
    Texture2D source(8, 8);
    source.Fill(Color32{1, 1, 1, 255});
    std::vector<std::pair<int, int>> region = {{2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2}, {4, 3}};
    for (auto [x, y] : region) {
        source.Row(y)[x] = key;
    }
    source.Row(5)[6] = key; // same key, not connected
    Texture2D target(8, 8);
    Color32 ground{9, 9, 9, 9};
    target.Fill(ground);
    target.Apply();
    target.ClearPendingUpload();

    FillColorUtil::BatchScanlineColorRegion(source, target, Point(3, 2), Color(key));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool in = std::find(region.begin(), region.end(), std::make_pair(x, y)) != region.end();
            EXPECT_EQ(target.Row(y)[x], in ? Color32(0, 0, 0, 255) : ground) << x << "," << y;
        }
    }
    EXPECT_EQ(FillColorUtil::LastResult().RowCount(), 3);
    EXPECT_TRUE(target.PendingUpload().empty());
}

} // namespace
