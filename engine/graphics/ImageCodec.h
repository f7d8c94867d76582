// PNG decode and encode, JPEG decode. Decoders refuse hostile files (oversized dimensions,
// truncated or corrupt data) with a clear error instead of crashing or exhausting memory.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Result.h"

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; // rows from the bottom, as textures keep them
};

struct ImageCodec {
    static constexpr int DEFAULT_MAX_DIMENSION = 4096;
    // Total pixels a decode may allocate unless the caller asks more: 4096 x 4096, 64 MiB of RGBA8.
    // Checked apart from the side limit so that a caller raising maxDimension for a long strip
    // does not also open the door to a square of that side.
    static constexpr int64_t DEFAULT_MAX_PIXELS = int64_t{4096} * 4096;

    // Both limits are checked against the header before any pixel memory is allocated.
    static Result<DecodedImage> Decode(const uint8_t* data, size_t size,
                                       int maxDimension = DEFAULT_MAX_DIMENSION,
                                       int64_t maxPixels = DEFAULT_MAX_PIXELS);
    // The common forms (8-bit gray, gray+alpha, RGB, RGBA, not interlaced) take a fast road; every
    // other form, and every damaged file, goes to DecodePngAnyForm, which says what is wrong.
    static Result<DecodedImage> DecodePng(const uint8_t* data, size_t size,
                                          int maxDimension = DEFAULT_MAX_DIMENSION,
                                          int64_t maxPixels = DEFAULT_MAX_PIXELS);
    // Every PNG form, palettes with transparency, 16-bit and interlaced files included.
    static Result<DecodedImage> DecodePngAnyForm(const uint8_t* data, size_t size,
                                                 int maxDimension = DEFAULT_MAX_DIMENSION,
                                                 int64_t maxPixels = DEFAULT_MAX_PIXELS);
    static Result<DecodedImage> DecodeJpeg(const uint8_t* data, size_t size,
                                           int maxDimension = DEFAULT_MAX_DIMENSION,
                                           int64_t maxPixels = DEFAULT_MAX_PIXELS);
    // Saved PNGs: the "up" row filter and a deflate of runs (PngFastPath), about 4 ms for a
    // 2048 x 2048 page, against 55 ms for zlib or libdeflate at their fastest levels (bench_scene).
    // pixels: width * height RGBA8 values, rows from the bottom.
    static Result<std::vector<uint8_t>> EncodePng(const Color32* pixels, int width, int height);

    static bool IsPng(const uint8_t* data, size_t size);
    static bool IsJpeg(const uint8_t* data, size_t size);
};
