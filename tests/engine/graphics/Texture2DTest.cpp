#include "engine/graphics/Texture2D.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "ImageBytes.h"

namespace {
// 3 x 2 with a distinct value per pixel: r = x, g = y.
Texture2D Numbered() {
    Texture2D t(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t.SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
    return t;
}

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}
} // namespace

TEST(Texture2D, GetPixelWrapsOrClamps) {
    Texture2D t = Numbered();
    struct Case {
        TextureWrapMode mode;
        int x, y, wantX, wantY;
    } cases[] = {
        {TextureWrapMode::Repeat, 1, 1, 1, 1}, {TextureWrapMode::Repeat, -1, 0, 2, 0},
        {TextureWrapMode::Repeat, 3, 2, 0, 0}, {TextureWrapMode::Repeat, -4, -3, 2, 1},
        {TextureWrapMode::Repeat, 7, 5, 1, 1}, {TextureWrapMode::Clamp, -1, 0, 0, 0},
        {TextureWrapMode::Clamp, 5, 9, 2, 1},  {TextureWrapMode::Clamp, -3, -3, 0, 0},
        {TextureWrapMode::Clamp, 2, 1, 2, 1},  {TextureWrapMode::Clamp, 1000000, -1000000, 2, 0},
    };
    for (const auto& c : cases) {
        t.wrapMode = c.mode;
        Color32 p = t.GetPixel32(c.x, c.y);
        EXPECT_EQ(p.r, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(p.g, c.wantY) << c.x << "," << c.y;
    }
}

TEST(Texture2D, BilinearBlendsNeighboursAndRespectsWrap) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 1, 1, 1));
    Color gray(0.5f, 0.5f, 0.5f, 1);
    for (TextureWrapMode mode : {TextureWrapMode::Clamp, TextureWrapMode::Repeat}) {
        t.wrapMode = mode;
        EXPECT_TRUE(Near(t.GetPixelBilinear(0.25f, 0.5f), Color(0, 0, 0, 1))); // texel centres are exact
        EXPECT_TRUE(Near(t.GetPixelBilinear(0.75f, 0.5f), Color(1, 1, 1, 1)));
        EXPECT_TRUE(Near(t.GetPixelBilinear(0.5f, 0.5f), gray));
        EXPECT_TRUE(Near(t.GetPixelBilinear(0.375f, 0.5f), Color(0.25f, 0.25f, 0.25f, 1)));
    }
    // At the left edge clamp holds the edge texel while repeat blends in the far side.
    t.wrapMode = TextureWrapMode::Clamp;
    EXPECT_TRUE(Near(t.GetPixelBilinear(0.0f, 0.5f), Color(0, 0, 0, 1)));
    EXPECT_TRUE(Near(t.GetPixelBilinear(-5.0f, 0.5f), Color(0, 0, 0, 1)));
    t.wrapMode = TextureWrapMode::Repeat;
    EXPECT_TRUE(Near(t.GetPixelBilinear(0.0f, 0.5f), gray));
    EXPECT_TRUE(Near(t.GetPixelBilinear(3.25f, 0.5f), Color(0, 0, 0, 1)));
    EXPECT_TRUE(Near(t.GetPixelBilinear(-0.75f, 0.5f), Color(0, 0, 0, 1)));
    // Wild coordinates give some texel colour, never undefined behaviour.
    for (float u :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f, -1e30f}) {
        for (TextureWrapMode mode : {TextureWrapMode::Clamp, TextureWrapMode::Repeat}) {
            t.wrapMode = mode;
            Color c = t.GetPixelBilinear(u, u);
            EXPECT_TRUE(c.r >= 0 && c.r <= 1) << u;
        }
    }
}

TEST(Texture2D, SetPixelsWritesOneBlockRowsFromTheBottom) {
    Texture2D t(4, 5);
    t.Fill({9, 9, 9, 9});
    std::vector<Color> block = {Color(1, 0, 0, 1), Color(0, 1, 0, 1),     // row y = 2
                                Color(0, 0, 1, 0.5f), Color(1, 1, 1, 0)}; // row y = 3
    t.SetPixels(1, 2, 2, 2, block);
    EXPECT_EQ(t.Row(2)[1], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.Row(2)[2], (Color32{0, 255, 0, 255}));
    EXPECT_EQ(t.Row(3)[1], (Color32{0, 0, 255, 128}));
    EXPECT_EQ(t.Row(3)[2], (Color32{255, 255, 255, 0}));
    int untouched = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            untouched += t.GetPixel32(x, y) == Color32{9, 9, 9, 9};
    EXPECT_EQ(untouched, 16);
    auto back = t.GetPixels(1, 2, 2, 2);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[2].ToColor32(), (Color32{0, 0, 255, 128}));
    EXPECT_EQ(t.GetPixels().size(), 20u);

    std::vector<Color32> block32 = {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};
    t.SetPixels32(3, 2, 1, 3, block32.data());
    EXPECT_EQ(t.GetPixel32(3, 4), (Color32{3, 3, 3, 3}));
}

TEST(Texture2D, ApplyPublishesTheRowsChangedSinceTheLastUpload) {
    Texture2D t(4, 6);
    t.Apply();
    t.ClearPendingUpload();
    uint64_t version = t.version();

    std::vector<Color> block(4, Color(1, 0, 0, 1));
    t.SetPixels(0, 2, 2, 2, block);
    EXPECT_TRUE(t.PendingUpload().empty()); // nothing published before Apply
    t.Apply();
    EXPECT_EQ(t.PendingUpload().first, 2);
    EXPECT_EQ(t.PendingUpload().last, 3);
    EXPECT_GT(t.version(), version);

    // Not uploaded yet: the next Apply widens the range instead of losing rows 2..3.
    t.SetPixel32(3, 5, {1, 2, 3, 4});
    t.Apply();
    EXPECT_EQ(t.PendingUpload().first, 2);
    EXPECT_EQ(t.PendingUpload().last, 5);

    t.ClearPendingUpload();
    t.Apply();
    EXPECT_TRUE(t.PendingUpload().empty());

    t.SetPixel32(-1, 0, {}); // outside: ignored, nothing to upload
    t.SetPixel32(0, 6, {});
    t.MarkRowsChanged(4, 2);
    t.Apply();
    EXPECT_TRUE(t.PendingUpload().empty());

    t.Row(1)[0] = {7, 7, 7, 7}; // direct writes are published by their caller's mark
    t.MarkRowsChanged(-10, 1);
    t.MarkRowsChanged(4, 100);
    t.Apply();
    EXPECT_EQ(t.PendingUpload().first, 0);
    EXPECT_EQ(t.PendingUpload().last, 5);
}

TEST(Texture2D, EncodeAndLoadImageRoundTrip) {
    Texture2D t(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            t.SetPixel32(x, y,
                         {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7,
                          static_cast<uint8_t>(x * 60 + y)});
    auto png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    // A loaded image replaces size and pixels; rows still pending for the old, larger size must
    // not leak into the upload range of the new one.
    Texture2D loaded(8, 8);
    loaded.SetPixel32(0, 7, {1, 1, 1, 1});
    loaded.Apply();
    ASSERT_TRUE(loaded.LoadImage(png)) << loaded.lastLoadError;
    EXPECT_EQ(loaded.width(), 5);
    EXPECT_EQ(loaded.height(), 3);
    EXPECT_EQ(loaded.GetPixels32(), t.GetPixels32());
    EXPECT_EQ(loaded.PendingUpload().first, 0);
    EXPECT_EQ(loaded.PendingUpload().last, 2);
}

TEST(Texture2D, LoadImageFailureKeepsTheTexture) {
    Texture2D t(2, 2);
    t.Fill({5, 6, 7, 8});
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3},
                                            ImageBytes::Png(5000, 1, 6, {std::vector<uint8_t>(20000, 1)})}) {
        EXPECT_FALSE(t.LoadImage(bad));
        EXPECT_FALSE(t.lastLoadError.empty());
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.GetPixel32(1, 1), (Color32{5, 6, 7, 8}));
    }
    // The caller may ask for more.
    EXPECT_TRUE(t.LoadImage(ImageBytes::Png(5000, 1, 6, {std::vector<uint8_t>(20000, 1)}), 8192))
        << t.lastLoadError;
    EXPECT_EQ(t.width(), 5000);
    EXPECT_TRUE(t.lastLoadError.empty());
}
