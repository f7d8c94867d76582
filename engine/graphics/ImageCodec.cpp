#include "engine/graphics/ImageCodec.h"

#include <cstring>
#include <memory>
#include <spng.h>
#include <string>
#include <turbojpeg.h>

namespace {
void FlipRows(std::vector<Color32>& pixels, int width, int height) {
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top) * width,
                         pixels.begin() + static_cast<ptrdiff_t>(top + 1) * width,
                         pixels.begin() + static_cast<ptrdiff_t>(bottom) * width);
    }
}

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngDeleter>;

Error DimensionError(int width, int height, int maxDimension) {
    return Error{"image is " + std::to_string(width) + " x " + std::to_string(height) + ", larger than the limit of " +
                 std::to_string(maxDimension) + " x " + std::to_string(maxDimension)};
}
}  // namespace

bool ImageCodec::IsPng(const uint8_t* data, size_t size) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= 8 && std::memcmp(data, sig, 8) == 0;
}

bool ImageCodec::IsJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

Result<DecodedImage> ImageCodec::Decode(const uint8_t* data, size_t size, int maxDimension) {
    if (IsPng(data, size)) return DecodePng(data, size, maxDimension);
    if (IsJpeg(data, size)) return DecodeJpeg(data, size, maxDimension);
    return Error{"not a PNG or JPEG image"};
}

Result<DecodedImage> ImageCodec::DecodePng(const uint8_t* data, size_t size, int maxDimension) {
    if (!IsPng(data, size)) {
        return Error{"not a PNG image"};
    }
    SpngPtr ctx(spng_ctx_new(0));
    if (!ctx) return Error{"PNG: out of memory"};
    // Bound what ancillary chunks may allocate; pixel memory is bounded by the dimension check.
    spng_set_chunk_limits(ctx.get(), 1 << 20, 4 << 20);
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (int rc = spng_set_png_buffer(ctx.get(), data, size)) {
        return Error{std::string("PNG: ") + spng_strerror(rc)};
    }
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) {
        return Error{std::string("PNG: ") + spng_strerror(rc)};
    }
    if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > static_cast<uint32_t>(maxDimension) ||
        ihdr.height > static_cast<uint32_t>(maxDimension)) {
        return DimensionError(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height), maxDimension);
    }
    size_t outSize = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize)) {
        return Error{std::string("PNG: ") + spng_strerror(rc)};
    }
    DecodedImage image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (outSize != image.pixels.size() * sizeof(Color32)) {
        return Error{"PNG: unexpected decoded size"};
    }
    if (int rc = spng_decode_image(ctx.get(), image.pixels.data(), outSize, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return Error{std::string("PNG: ") + spng_strerror(rc)};
    }
    FlipRows(image.pixels, image.width, image.height);
    return image;
}

Result<DecodedImage> ImageCodec::DecodeJpeg(const uint8_t* data, size_t size, int maxDimension) {
    if (!IsJpeg(data, size)) {
        return Error{"not a JPEG image"};
    }
    tjhandle tj = tjInitDecompress();
    if (!tj) return Error{"JPEG: cannot initialise the decoder"};
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &width, &height, &subsamp, &colorspace) != 0) {
        std::string msg = tjGetErrorStr2(tj);
        tjDestroy(tj);
        return Error{"JPEG: " + msg};
    }
    if (width <= 0 || height <= 0 || width > maxDimension || height > maxDimension) {
        tjDestroy(tj);
        return DimensionError(width, height, maxDimension);
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    // TJFLAG_STOPONWARNING: a truncated file is an error, not a grey bottom half.
    int rc = tjDecompress2(tj, data, static_cast<unsigned long>(size), reinterpret_cast<unsigned char*>(image.pixels.data()),
                           width, 0, height, TJPF_RGBA, TJFLAG_STOPONWARNING | TJFLAG_BOTTOMUP);
    if (rc != 0) {
        std::string msg = tjGetErrorStr2(tj);
        tjDestroy(tj);
        return Error{"JPEG: " + msg};
    }
    tjDestroy(tj);
    return image;
}

Result<std::vector<uint8_t>> ImageCodec::EncodePng(const Color32* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return Error{"PNG: empty image"};
    SpngPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return Error{"PNG: out of memory"};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Fast settings: 2048 x 2048 saves are on the user's path when leaving a picture.
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 3);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &ihdr);
    // PNG stores rows top first; ours start at the bottom, so encode row by row in reverse.
    if (int rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE)) {
        return Error{std::string("PNG: ") + spng_strerror(rc)};
    }
    for (int row = height - 1; row >= 0; --row) {
        int rc = spng_encode_row(ctx.get(), pixels + static_cast<size_t>(row) * width, sizeof(Color32) * width);
        if (rc != 0 && rc != SPNG_EOI) {
            return Error{std::string("PNG: ") + spng_strerror(rc)};
        }
    }
    int err = 0;
    size_t len = 0;
    void* buf = spng_get_png_buffer(ctx.get(), &len, &err);
    if (!buf) return Error{std::string("PNG: ") + spng_strerror(err)};
    std::vector<uint8_t> out(static_cast<uint8_t*>(buf), static_cast<uint8_t*>(buf) + len);
    free(buf);
    return out;
}
