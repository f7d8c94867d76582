// The rounded card of the picture list: one generated rounded-rectangle sprite that every card,
// badge and placeholder draws nine-sliced, and the same corner cut applied to thumbnail pixels.
#pragma once

#include <memory>

#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Sprite.h"

class CardShape {
public:
    // Corner radius of the shared sprite, in its pixels (and canvas units at 100 pixels per unit).
    static constexpr int CORNER_RADIUS = 32;

    // White, with antialiased corners and a sliced border of CORNER_RADIUS; made on first use and
    // shared after that. Drawn at a square size of 2 * CORNER_RADIUS it is a circle.
    static const std::shared_ptr<Sprite>& GetSprite();

    // Fades the corners of the image out to transparent: quarter circles of radius
    // radiusFraction * the shorter side, antialiased over one pixel.
    static void RoundCorners(DecodedImage& image, float radiusFraction);

    // Coverage (0..1) of the pixel whose centre is at (x, y) by a rounded rectangle of the given
    // size and corner radius, all in pixels, origin at a corner.
    static float Coverage(float x, float y, float width, float height, float radius);
};
