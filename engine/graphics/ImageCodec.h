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
    std::vector<Color32> pixels;  // rows from the bottom, as textures keep them
};

struct ImageCodec {
    static constexpr int DEFAULT_MAX_DIMENSION = 4096;

    static Result<DecodedImage> Decode(const uint8_t* data, size_t size, int maxDimension = DEFAULT_MAX_DIMENSION);
    static Result<DecodedImage> DecodePng(const uint8_t* data, size_t size, int maxDimension = DEFAULT_MAX_DIMENSION);
    static Result<DecodedImage> DecodeJpeg(const uint8_t* data, size_t size, int maxDimension = DEFAULT_MAX_DIMENSION);
    // pixels: width * height RGBA8 values, rows from the bottom.
    static Result<std::vector<uint8_t>> EncodePng(const Color32* pixels, int width, int height);

    static bool IsPng(const uint8_t* data, size_t size);
    static bool IsJpeg(const uint8_t* data, size_t size);
};
