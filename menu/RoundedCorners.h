// The corner cut of the picture list's thumbnails: their pixels fade out at the corners so that a
// thumbnail follows the rounded card it sits in. Runs on the decoder thread, with the decode.
#pragma once

#include "engine/graphics/ImageCodec.h"

class RoundedCorners {
public:
    RoundedCorners() = delete;

    // Quarter circles of radius radiusFraction * the shorter side become transparent outside,
    // antialiased over one pixel; the rest of the image is left as it is.
    static void Apply(DecodedImage& image, float radiusFraction);

    // Coverage (0..1) of the pixel whose centre is at (x, y) by a rounded rectangle of the given
    // size and corner radius, all in pixels, origin at a corner.
    static float Coverage(float x, float y, float width, float height, float radius);
};
