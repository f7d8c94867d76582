// The settings screen's own artwork, drawn in code with anti-aliased edges: the switch on and off,
// the plain and the patterned highlight swatch, the check mark, the rounded card and the row arrow.
#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

struct SettingsSprites {
    std::shared_ptr<Sprite> toggleOn;  // accent pill, knob at the right
    std::shared_ptr<Sprite> toggleOff; // grey pill, knob at the left
    std::shared_ptr<Sprite> circle;    // white disc, tinted by the image's color
    std::shared_ptr<Sprite> pattern;   // striped disc, shown in white
    std::shared_ptr<Sprite> check;     // white tick on an accent badge
    std::shared_ptr<Sprite> card;      // white rounded rectangle with a sliced border
    std::shared_ptr<Sprite> chevron;   // grey ">" at the end of a row

    // Pixel sizes of the drawings (they are drawn at twice the canvas size they are shown at).
    static constexpr int TOGGLE_WIDTH = 208;
    static constexpr int TOGGLE_HEIGHT = 128;
    static constexpr int SWATCH_SIZE = 192;
    static constexpr int CHECK_SIZE = 96;
    static constexpr int CARD_SIZE = 128;
    static constexpr int CARD_RADIUS = 48;
    static constexpr int CHEVRON_SIZE = 64;

    static SettingsSprites Create(Color accent);
};
