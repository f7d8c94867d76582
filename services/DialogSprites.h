// The shapes the dialogs and overlays are drawn with: rounded cards, their soft shadow, circles
// and a few icons. Each is rasterised once per color from its distance function, anti-aliased,
// and shared for the rest of the run. The color is baked in and the image left untinted: on the
// software renderer a tinted, blended, scaled copy is several times slower than a plain one.
#pragma once

#include <memory>

#include "engine/core/Color32.h"
#include "engine/graphics/Sprite.h"

class DialogSprites {
public:
    DialogSprites() = delete;

    // Pixels per layout unit of the cached shapes: drawn at twice the size they show, so edges
    // stay crisp on dense screens. Sliced images use this as their pixelsPerUnitMultiplier.
    static constexpr float DETAIL = 2;
    static constexpr Color32 WHITE{255, 255, 255, 255};

    // A rectangle with corners of this radius in layout units, for nine-sliced images.
    static std::shared_ptr<Sprite> RoundedRect(int radius, Color32 color = WHITE);
    // The soft shadow of a RoundedRect of the same radius, blurred over blur units on each side
    // of its edge; sliced; drawn over the card's rectangle grown by blur on every side.
    static std::shared_ptr<Sprite> Shadow(int radius, int blur, Color32 color);
    static std::shared_ptr<Sprite> Circle(Color32 color = WHITE);
    static std::shared_ptr<Sprite> Star(Color32 color = WHITE);
    static std::shared_ptr<Sprite> Cross(Color32 color = WHITE);
    // A play triangle pointing right, a rounded stop square and a download arrow over a tray.
    static std::shared_ptr<Sprite> Play(Color32 color = WHITE);
    static std::shared_ptr<Sprite> Stop(Color32 color = WHITE);
    static std::shared_ptr<Sprite> Download(Color32 color = WHITE);
    // A radio button: a ring, with a dot inside when the dot's alpha is not zero.
    static std::shared_ptr<Sprite> Radio(Color32 ring, Color32 dot);
};
