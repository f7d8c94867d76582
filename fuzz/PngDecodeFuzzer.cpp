// Any bytes into the PNG decoder: it must fail cleanly or give an image that survives our own
// encode and decode unchanged.
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A small side limit keeps each run fast; the limit logic itself is the same for any value.
    auto image = ImageCodec::DecodePng(data, size, 512, 512 * 512);
    if (!image) {
        return 0;
    }
    if (image->pixels.size() != static_cast<size_t>(image->width) * image->height) {
        std::abort();
    }
    auto png = ImageCodec::EncodePng(image->pixels.data(), image->width, image->height);
    if (!png) {
        std::abort();
    }
    auto again = ImageCodec::DecodePng(png->data(), png->size(), 512, 512 * 512);
    if (!again || again->pixels != image->pixels) {
        std::abort();
    }
    return 0;
}
