// The shapes the dialogs and overlays are drawn with: rounded cards, their soft shadow, circles
// and a few icons. Each is rasterised once from its distance function, anti-aliased, white on
// transparent (tinted by the image's color), and shared for the rest of the run.
#pragma once

#include <memory>

#include "engine/graphics/Sprite.h"

class DialogSprites {
public:
    DialogSprites() = delete;

    // Pixels per layout unit of the cached shapes: drawn at twice the size they show, so edges
    // stay crisp on dense screens. Sliced images use this as their pixelsPerUnitMultiplier.
    static constexpr float DETAIL = 2;

    // A rectangle with corners of this radius in layout units, for nine-sliced images.
    static std::shared_ptr<Sprite> RoundedRect(int radius);
    // The soft shadow of a RoundedRect of the same radius, blurred over blur units on each side
    // of its edge; sliced; drawn over the card's rectangle grown by blur on every side.
    static std::shared_ptr<Sprite> Shadow(int radius, int blur);
    static std::shared_ptr<Sprite> Circle();
    static std::shared_ptr<Sprite> Star();
    static std::shared_ptr<Sprite> Cross();
};
