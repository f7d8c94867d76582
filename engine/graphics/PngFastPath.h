// The quick road for the PNG forms the game writes and its server sends: 8-bit gray, gray with
// alpha, RGB and RGBA, not interlaced. One whole-buffer inflate into the exactly known size, the row
// filters undone straight into the texture's bottom-up rows, and a writer to match.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Result.h"
#include "engine/graphics/ImageCodec.h"

class PngFastPath {
public:
    // The image, or nothing when the file is of another form (palette, other depths, interlaced,
    // chunks other than IHDR, IDAT and IEND) or anything about it is off (a bad CRC, a cut, sizes
    // past the limits, data that does not fill the rows exactly): the general decoder then decides
    // and says what is wrong. Pixel memory is allocated only for a header within the limits whose
    // data could fill it.
    static std::optional<DecodedImage> TryDecode(const uint8_t* data, size_t size, int maxDimension,
                                                 int64_t maxPixels);

    // Row filter choices of the writer: "up" alone, or per row whichever of "sub" and "up" looks
    // smaller.
    enum class Filters { UP, SUB_OR_UP };
    struct Options {
        Filters filters = Filters::UP;
        // 0: runs of equal bytes only, with the fixed codes. Filtered pages are nearly all runs
        // of zeros, which this writes at memory speed; a general deflate spends nanoseconds on
        // every byte of a run. 1 to 12: libdeflate at that level.
        int level = 0;
    };
    // Rows the run writer filters at a time.
    static constexpr int FILTER_BAND_ROWS = 64;
    // pixels: width * height RGBA8 values, rows from the bottom.
    static Result<std::vector<uint8_t>> Encode(const Color32* pixels, int width, int height,
                                               const Options& options);
};
