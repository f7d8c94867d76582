// Any bytes into the JPEG decoder: it must fail cleanly or give a whole, opaque image.
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = ImageCodec::DecodeJpeg(data, size, 512, 512 * 512);
    if (!image) {
        return 0;
    }
    if (image->pixels.size() != static_cast<size_t>(image->width) * image->height) {
        std::abort();
    }
    for (const Color32& p : image->pixels) {
        if (p.a != 255) {
            std::abort();
        }
    }
    return 0;
}
