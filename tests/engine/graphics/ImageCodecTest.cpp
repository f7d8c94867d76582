#include "engine/graphics/ImageCodec.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "AllocationProbe.h"
#include "ImageBytes.h"

namespace {
using ImageBytes::Png;
using Bytes = std::vector<uint8_t>;

Result<DecodedImage> Decode(const Bytes& bytes, int maxDimension = ImageCodec::DEFAULT_MAX_DIMENSION,
                            int64_t maxPixels = ImageCodec::DEFAULT_MAX_PIXELS) {
    return ImageCodec::Decode(bytes.data(), bytes.size(), maxDimension, maxPixels);
}

Bytes RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<uint8_t>(rng());
    return out;
}

// A valid 2 x 2 PNG whose chunks the tests break one at a time.
Bytes SmallPng() {
    return Png(2, 2, 6, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}});
}

// 8 x 8, top half red, bottom half blue.
Bytes SmallJpeg() {
    Bytes rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rgb.insert(rgb.end(),
                       {static_cast<uint8_t>(y < 4 ? 255 : 0), 0, static_cast<uint8_t>(y < 4 ? 0 : 255)});
    return ImageBytes::Jpeg(8, 8, rgb);
}

size_t FindMarker(const Bytes& jpeg, uint8_t marker) {
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return i;
    return std::string::npos;
}

// A file the decoder must refuse, with a piece of the message it must give ("" for any).
struct Refused {
    const char* name;
    Bytes file;
    const char* says;
};

// Each file is refused with its message, and no allocation on the way came near the size its
// header claims.
void ExpectRefusedWithoutAllocating(const std::vector<Refused>& cases) {
    for (const auto& c : cases) {
        AllocationProbe::Reset();
        auto image = Decode(c.file);
        ASSERT_FALSE(image) << c.name;
        EXPECT_NE(image.error().find(c.says), std::string::npos) << c.name << ": " << image.error();
        EXPECT_LT(AllocationProbe::Largest(), size_t{1} << 20) << c.name;
    }
}
} // namespace

TEST(ImageCodec, PngDecodeGivesRowsFromTheBottomWithAlpha) {
    Bytes file =
        Png(3, 2, 6,
            {{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0}, {255, 255, 255, 255, 0, 0, 0, 10, 1, 2, 3, 4}});
    auto image = Decode(file);
    ASSERT_TRUE(image) << image.error();
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    std::vector<Color32> expected = {{255, 255, 255, 255}, {0, 0, 0, 10},    {1, 2, 3, 4}, // bottom row first
                                     {255, 0, 0, 255},     {0, 255, 0, 128}, {0, 0, 255, 0}};
    EXPECT_EQ(image->pixels, expected);
}

TEST(ImageCodec, PngDecodeConvertsEveryColourTypeToRgba) {
    Bytes plte = {10, 20, 30, 40, 50, 60};
    Bytes trns = {77}; // palette entry 0 is partly transparent, entry 1 stays opaque
    struct Case {
        const char* name;
        Bytes file;
        Color32 first, second;
    } cases[] = {
        {"gray", Png(2, 1, 0, {{0, 200}}), {0, 0, 0, 255}, {200, 200, 200, 255}},
        {"rgb", Png(2, 1, 2, {{1, 2, 3, 4, 5, 6}}), {1, 2, 3, 255}, {4, 5, 6, 255}},
        {"palette+tRNS",
         Png(2, 1, 3, {{0, 1}}, {ImageBytes::Chunk("PLTE", plte), ImageBytes::Chunk("tRNS", trns)}),
         {10, 20, 30, 77},
         {40, 50, 60, 255}},
        {"gray+alpha", Png(2, 1, 4, {{9, 0, 99, 250}}), {9, 9, 9, 0}, {99, 99, 99, 250}},
    };
    for (const auto& c : cases) {
        auto image = Decode(c.file);
        ASSERT_TRUE(image) << c.name << ": " << image.error();
        EXPECT_EQ(image->pixels, (std::vector<Color32>{c.first, c.second})) << c.name;
    }
}

TEST(ImageCodec, InterlacedPngDecodesLikeThePlainOne) {
    // 11 x 10 reaches every Adam7 pass, with partial blocks at the right and top edges.
    const uint32_t W = 11, H = 10;
    std::vector<Bytes> rows(H);
    for (uint32_t y = 0; y < H; ++y)
        for (uint32_t x = 0; x < W; ++x)
            rows[y].insert(rows[y].end(), {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 25),
                                           static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(255 - x - y)});
    auto plain = Decode(Png(W, H, 6, rows));
    auto interlaced = Decode(Png(W, H, 6, rows, {}, true));
    ASSERT_TRUE(plain) << plain.error();
    ASSERT_TRUE(interlaced) << interlaced.error();
    EXPECT_EQ(interlaced->pixels, plain->pixels);
    EXPECT_EQ(plain->pixels[0], (Color32{0, 225, 9, 246})); // bottom-left is the file's last row
}

TEST(ImageCodec, PngEncodeRoundTripsOrientationAndAlpha) {
    const int W = 7, H = 5;
    std::vector<Color32> pixels;
    for (int i = 0; i < W * H; ++i)
        pixels.push_back({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i),
                          static_cast<uint8_t>(i % 3), static_cast<uint8_t>(i * 37)});
    auto png = ImageCodec::EncodePng(pixels.data(), W, H);
    ASSERT_TRUE(png) << png.error();
    ASSERT_TRUE(ImageCodec::IsPng(png->data(), png->size()));
    auto image = Decode(*png);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, W);
    EXPECT_EQ(image->height, H);
    EXPECT_EQ(image->pixels, pixels); // decode is checked against hand-made files above

    Color32 one{1, 2, 3, 0};
    auto tiny = ImageCodec::EncodePng(&one, 1, 1);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(Decode(*tiny)->pixels, std::vector<Color32>{one});
    EXPECT_FALSE(ImageCodec::EncodePng(&one, 0, 1));
    EXPECT_FALSE(ImageCodec::EncodePng(nullptr, 1, 1));
}

TEST(ImageCodec, HostilePngIsRefusedWithoutAllocatingForIt) {
    const Bytes good = SmallPng();
    ASSERT_TRUE(Decode(good));
    const size_t IHDR_CRC = 8 + 8 + 13;
    const size_t IDAT_AT = IHDR_CRC + 4;
    auto flip = [&](size_t at) {
        Bytes b = good;
        b[at] ^= 0x01;
        return b;
    };
    auto cut = [&](size_t keep) { return Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(keep)); };
    Bytes signature(good.begin(), good.begin() + 8);
    Bytes garbageIdat = signature;
    for (const Bytes& chunk : {ImageBytes::Ihdr(2, 2), ImageBytes::Chunk("IDAT", RandomBytes(40, 3)),
                               ImageBytes::Chunk("IEND", {})})
        garbageIdat.insert(garbageIdat.end(), chunk.begin(), chunk.end());
    Bytes badDepth = Png(2, 1, 6, {{1, 2, 3, 4, 5, 6, 7, 8}});
    const Bytes fourBitIhdr = ImageBytes::Ihdr(2, 1, 6, 4); // RGBA at 4 bits is not a PNG format
    std::copy(fourBitIhdr.begin(), fourBitIhdr.end(), badDepth.begin() + 8);
    ExpectRefusedWithoutAllocating({
        {"empty", {}, "not a PNG"},
        {"random bytes", RandomBytes(300, 1), "not a PNG"},
        {"signature only", signature, ""},
        {"signature then noise",
         [&] {
             Bytes b = signature;
             auto r = RandomBytes(200, 2);
             b.insert(b.end(), r.begin(), r.end());
             return b;
         }(),
         ""},
        {"cut after IHDR", cut(IDAT_AT), ""},
        {"cut inside IDAT", cut(IDAT_AT + 12), ""},
        {"cut in half", cut(good.size() / 2), ""},
        {"IHDR CRC", flip(IHDR_CRC), ""},
        {"IDAT data with its CRC", flip(IDAT_AT + 10), ""},
        {"IDAT not zlib", garbageIdat, ""},
        {"too few rows", Png(2, 3, 6, {{1, 2, 3, 4, 5, 6, 7, 8}}), ""},
        {"bad depth for colour type", badDepth, ""},
        {"0 x 0", Png(0, 0, 6, {}), "no pixels"},
        {"0 wide", Png(0, 5, 6, {}), "no pixels"},
        {"100000 x 100000", Png(100000, 100000, 6, {}), "100000 x 100000"},
        {"4097 x 1", Png(4097, 1, 6, {Bytes(4097 * 4, 0)}), "limit of 4096 x 4096"},
        {"2^31 wide", Png(0x80000000u, 1, 6, {}), "limit"},
    });
}

TEST(ImageCodec, CallersMayRaiseTheLimitsButPixelsStayCapped) {
    Bytes wide = Png(5000, 1, 6, {Bytes(5000 * 4, 200)});
    EXPECT_FALSE(Decode(wide));
    auto image = Decode(wide, 8192);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 5000);
    EXPECT_EQ(image->pixels[4999], (Color32{200, 200, 200, 200}));

    // A raised side limit alone does not let a header claim gigabytes.
    AllocationProbe::Reset();
    auto huge = Decode(Png(100000, 100000, 6, {}), 100000);
    ASSERT_FALSE(huge);
    EXPECT_NE(huge.error().find("pixels"), std::string::npos) << huge.error();
    EXPECT_LT(AllocationProbe::Largest(), size_t{1} << 20);
    auto tooMany = Decode(Png(40, 40, 6, {}), 4096, 1000);
    ASSERT_FALSE(tooMany);
    EXPECT_NE(tooMany.error().find("1000 pixels"), std::string::npos) << tooMany.error();
}

TEST(ImageCodec, JpegDecodeGivesRowsFromTheBottomOpaque) {
    auto image = Decode(SmallJpeg());
    ASSERT_TRUE(image) << image.error();
    ASSERT_EQ(image->width, 8);
    ASSERT_EQ(image->height, 8);
    Color32 bottom = image->pixels[0], top = image->pixels[7 * 8];
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    for (const auto& p : image->pixels)
        ASSERT_EQ(p.a, 255);
}

TEST(ImageCodec, HostileJpegIsRefusedWithoutAllocatingForIt) {
    const Bytes good = SmallJpeg();
    const size_t sof = FindMarker(good, 0xC0);
    ASSERT_NE(sof, std::string::npos);
    auto withSize = [&](int width, int height) {
        Bytes b = good;
        b[sof + 5] = static_cast<uint8_t>(height >> 8);
        b[sof + 6] = static_cast<uint8_t>(height);
        b[sof + 7] = static_cast<uint8_t>(width >> 8);
        b[sof + 8] = static_cast<uint8_t>(width);
        return b;
    };
    Bytes noise = {0xFF, 0xD8, 0xFF};
    auto r = RandomBytes(500, 4);
    noise.insert(noise.end(), r.begin(), r.end());
    Bytes scrambled = good; // entropy-coded data replaced by noise, markers left alone
    const size_t sos = FindMarker(good, 0xDA);
    for (size_t i = sos + 20; i + 2 < scrambled.size(); ++i)
        scrambled[i] = static_cast<uint8_t>(r[i % r.size()] & 0x7F);
    ExpectRefusedWithoutAllocating({
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(good.size() / 2)), ""},
        {"cut before the scan", Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(sof + 4)), ""},
        {"start marker then noise", noise, ""},
        {"scrambled scan", scrambled, ""},
        {"60000 x 60000", withSize(60000, 60000), "60000 x 60000"},
        {"5000 x 8", withSize(5000, 8), "limit of 4096 x 4096"},
        {"0 high", withSize(8, 0), ""},
    });
    auto huge = Decode(withSize(60000, 60000), 60000);
    ASSERT_FALSE(huge);
    EXPECT_NE(huge.error().find("pixels"), std::string::npos) << huge.error();
}
