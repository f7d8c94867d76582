// The pictures of the pager's cards: decoded, cut to the shape of the card's picture frame and
// rounded at the corners on a worker thread; the main thread only turns the pixels into a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Sprite.h"

class PageCardImage {
public:
    PageCardImage() = delete;

    // A card picture is shown a few hundred units wide; anything much larger is not one.
    static constexpr int MAX_DIMENSION = 2048; // pixels per side

    // The frame the picture fills.
    struct Shape {
        float aspect = 1;         // width / height
        float cornerFraction = 0; // corner radius as a fraction of the shorter side
    };

    // PNG or JPEG bytes, cut to the frame's aspect around the middle, with the corners outside the
    // radius made transparent (antialiased over one pixel). Safe on any thread.
    static Result<DecodedImage> Prepare(const std::vector<uint8_t>& bytes, Shape shape);
    // The part of Prepare after decoding.
    static void CutToShape(DecodedImage& image, Shape shape);

    // Main thread: a bilinear, clamped texture of the pixels and a sprite of all of it.
    static std::shared_ptr<Sprite> MakeSprite(DecodedImage image);
};
