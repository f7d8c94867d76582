// A drawing turned into line coverage: one byte per pixel (0 = ground, 255 = fully on a line), rows
// from the top. Drawings come as SVG (rendered with librsvg) or PNG (dark lines on white or on clear).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

class LineArt {
public:
    static constexpr int DEFAULT_IMAGE_SIZE = 2048;
    // Smaller drawings hold too little detail to scale up; larger ones are refused before decoding.
    static constexpr int MIN_SOURCE_SIZE = 256;
    static constexpr int MAX_SOURCE_SIZE = 8192;
    // Line art compresses well: even an 8192 x 8192 drawing stays far below this. The cap keeps a
    // device or a pipe given as a drawing from being read without end.
    static constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

    int size = 0;
    std::vector<uint8_t> coverage; // size * size, rows from the top

    uint8_t At(int x, int y) const { return coverage[static_cast<size_t>(y) * size + x]; }

    // Picks the reader by the file's content; errors name the file and what is wrong with it.
    static Result<LineArt> Load(const std::string& path, int size = DEFAULT_IMAGE_SIZE);
    static Result<LineArt> FromSvgText(const std::string& svg, const std::string& name,
                                       int size = DEFAULT_IMAGE_SIZE);
    static Result<LineArt> FromPngBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                        int size = DEFAULT_IMAGE_SIZE);
    // Premultiplied 8-bit RGBA or BGRA pixels (rows from the top): a line is what is dark and opaque.
    static uint8_t CoverageOf(uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool premultiplied);
};
