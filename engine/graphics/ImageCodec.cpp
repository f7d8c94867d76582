#include "engine/graphics/ImageCodec.h"

#include "engine/graphics/PngFastPath.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <spng.h>
#include <string>
#include <turbojpeg.h>

namespace {
struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngDeleter>;

struct TurboDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboPtr = std::unique_ptr<void, TurboDeleter>;

Error PngError(int rc) {
    return Error{std::string("PNG: ") + spng_strerror(rc)};
}

// Refuses sizes before anything is allocated; the header values are untrusted, hence 64-bit math.
std::optional<Error> CheckSize(const char* kind, int64_t width, int64_t height, int maxDimension,
                               int64_t maxPixels) {
    if (width <= 0 || height <= 0) {
        return Error{std::string(kind) + ": image has no pixels (" + std::to_string(width) + " x " +
                     std::to_string(height) + ")"};
    }
    if (width > maxDimension || height > maxDimension) {
        return Error{std::string(kind) + ": image is " + std::to_string(width) + " x " +
                     std::to_string(height) + ", larger than the limit of " + std::to_string(maxDimension) +
                     " x " + std::to_string(maxDimension)};
    }
    if (width * height > maxPixels) {
        return Error{std::string(kind) + ": image is " + std::to_string(width) + " x " +
                     std::to_string(height) + ", more than the limit of " + std::to_string(maxPixels) +
                     " pixels"};
    }
    return std::nullopt;
}
} // namespace

bool ImageCodec::IsPng(const uint8_t* data, size_t size) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data && size >= 8 && std::memcmp(data, sig, 8) == 0;
}

bool ImageCodec::IsJpeg(const uint8_t* data, size_t size) {
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

Result<DecodedImage> ImageCodec::Decode(const uint8_t* data, size_t size, int maxDimension,
                                        int64_t maxPixels) {
    if (IsPng(data, size))
        return DecodePng(data, size, maxDimension, maxPixels);
    if (IsJpeg(data, size))
        return DecodeJpeg(data, size, maxDimension, maxPixels);
    return Error{"not a PNG or JPEG image"};
}

Result<DecodedImage> ImageCodec::DecodePng(const uint8_t* data, size_t size, int maxDimension,
                                           int64_t maxPixels) {
    if (auto image = PngFastPath::TryDecode(data, size, maxDimension, maxPixels))
        return std::move(*image);
    return DecodePngAnyForm(data, size, maxDimension, maxPixels);
}

Result<DecodedImage> ImageCodec::DecodePngAnyForm(const uint8_t* data, size_t size, int maxDimension,
                                                  int64_t maxPixels) {
    if (!IsPng(data, size)) {
        return Error{"not a PNG image"};
    }
    SpngPtr ctx(spng_ctx_new(0));
    if (!ctx)
        return Error{"PNG: out of memory"};
    // Ancillary chunks (text, profiles) may allocate at most this much; pixel memory is bounded by
    // the size check below.
    spng_set_chunk_limits(ctx.get(), 1 << 20, 4 << 20);
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    uint32_t side = static_cast<uint32_t>(std::max(maxDimension, 1));
    spng_set_image_limits(ctx.get(), side, side);
    if (int rc = spng_set_png_buffer(ctx.get(), data, size)) {
        return PngError(rc);
    }
    spng_ihdr ihdr{};
    int rc = spng_get_ihdr(ctx.get(), &ihdr);
    if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT || rc == SPNG_EWIDTH || rc == SPNG_EHEIGHT) {
        // The header was refused by size: report the declared size, read straight from IHDR.
        auto be32 = [&](size_t at) {
            return size >= at + 4 ? (int64_t{data[at]} << 24 | int64_t{data[at + 1]} << 16 |
                                     int64_t{data[at + 2]} << 8 | int64_t{data[at + 3]})
                                  : 0;
        };
        if (auto err = CheckSize("PNG", be32(16), be32(20), maxDimension, maxPixels))
            return *err;
        return PngError(rc);
    }
    if (rc) {
        return PngError(rc);
    }
    if (auto err = CheckSize("PNG", ihdr.width, ihdr.height, maxDimension, maxPixels)) {
        return *err;
    }
    size_t outSize = 0;
    if (int rc2 = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize)) {
        return PngError(rc2);
    }
    DecodedImage image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    if (outSize != static_cast<size_t>(image.width) * image.height * sizeof(Color32)) {
        return Error{"PNG: unexpected decoded size"};
    }
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    // Row by row, each straight to its place counted from the bottom: saves a flip pass over the
    // whole image. Interlaced files revisit rows; row_num says which one each time.
    if (int rc2 = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                                    SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE)) {
        return PngError(rc2);
    }
    const size_t rowBytes = static_cast<size_t>(image.width) * sizeof(Color32);
    for (;;) {
        spng_row_info row{};
        int rc2 = spng_get_row_info(ctx.get(), &row);
        // An interlaced file whose last pass is empty (1 x 1, for one) reaches the end of the
        // image without its last row saying so.
        if (rc2 == SPNG_EOI)
            break;
        if (rc2) {
            return PngError(rc2);
        }
        if (row.row_num >= ihdr.height) {
            return Error{"PNG: row out of range"};
        }
        Color32* target =
            image.pixels.data() + static_cast<size_t>(image.height - 1 - row.row_num) * image.width;
        rc2 = spng_decode_row(ctx.get(), target, rowBytes);
        if (rc2 == SPNG_EOI)
            break;
        if (rc2) {
            return PngError(rc2);
        }
    }
    return image;
}

Result<DecodedImage> ImageCodec::DecodeJpeg(const uint8_t* data, size_t size, int maxDimension,
                                            int64_t maxPixels) {
    if (!IsJpeg(data, size)) {
        return Error{"not a JPEG image"};
    }
    TurboPtr tj(tjInitDecompress());
    if (!tj)
        return Error{"JPEG: cannot initialise the decoder"};
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), data, static_cast<unsigned long>(size), &width, &height, &subsamp,
                            &colorspace) != 0) {
        return Error{std::string("JPEG: ") + tjGetErrorStr2(tj.get())};
    }
    if (auto err = CheckSize("JPEG", width, height, maxDimension, maxPixels)) {
        return *err;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    // STOPONWARNING: a truncated file is an error, not a grey bottom half. LIMITSCANS: a progressive
    // file with thousands of tiny scans would otherwise take minutes to decode.
    int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_BOTTOMUP;
    if (tjDecompress2(tj.get(), data, static_cast<unsigned long>(size),
                      reinterpret_cast<unsigned char*>(image.pixels.data()), width, 0, height, TJPF_RGBA,
                      flags) != 0) {
        return Error{std::string("JPEG: ") + tjGetErrorStr2(tj.get())};
    }
    return image;
}

Result<std::vector<uint8_t>> ImageCodec::EncodePng(const Color32* pixels, int width, int height) {
    return PngFastPath::Encode(pixels, width, height, {});
}
