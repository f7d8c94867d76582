// Any bytes into the fast PNG road, held to the general decoder: where the fast road gives an
// image, the general one must give the very same pixels, and our encoder's file of them must take
// the fast road back unchanged. Where it declines, DecodePng must answer as the general one does.
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/PngFastPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int side = 512;
    const int64_t pixels = int64_t{side} * side;
    auto fast = PngFastPath::TryDecode(data, size, side, pixels);
    auto general = ImageCodec::DecodePngAnyForm(data, size, side, pixels);
    auto chosen = ImageCodec::DecodePng(data, size, side, pixels);
    if (fast) {
        if (!general || general->width != fast->width || general->pixels != fast->pixels)
            std::abort();
        if (fast->pixels.size() != static_cast<size_t>(fast->width) * fast->height)
            std::abort();
        for (PngFastPath::Options options : {PngFastPath::Options{PngFastPath::Filters::UP, 0},
                                             PngFastPath::Options{PngFastPath::Filters::SUB_OR_UP, 0},
                                             PngFastPath::Options{PngFastPath::Filters::UP, 1}}) {
            auto png = PngFastPath::Encode(fast->pixels.data(), fast->width, fast->height, options);
            if (!png)
                std::abort();
            auto again = PngFastPath::TryDecode(png->data(), png->size(), side, pixels);
            if (!again || again->pixels != fast->pixels)
                std::abort();
        }
    }
    if (chosen.ok() != general.ok())
        std::abort();
    if (chosen && chosen->pixels != general->pixels)
        std::abort();
    if (!chosen && chosen.error() != general.error())
        std::abort();
    return 0;
}
