// The palette's drawn shapes, made in code as white anti-aliased coverage so one texture serves
// every tint: discs, rings, rounded pills with their outlines, a soft shadow, and the packaged icons.
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Sprite.h"

namespace PaletteArt {

// A rounded rectangle side x side pixels with corner radius radius (side / 2: a disc); ringWidth > 0
// keeps only a band of that width inside the edge. Corners are the slicing border, so a rounded
// shape stretches to any size as a sliced image without bending its corners.
std::shared_ptr<Sprite> RoundedRect(int side, float radius, float ringWidth = 0);
// The same, width x height pixels, drawn whole (not sliced): for shapes shown at about that aspect.
std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius, float ringWidth);
// A vertical fade from opaque at the bottom to clear at the top, for shadows above a card.
std::shared_ptr<Sprite> FadeUp(int height);
// A four-pointed sparkle, filled.
std::shared_ptr<Sprite> Sparkle(int side);
// An icon rendered from assets/icons at build time ("icons/<name>.png" in the streaming-assets
// folder), bilinear; nullptr when the app was started without its assets.
std::shared_ptr<Sprite> Icon(const std::string& name);

} // namespace PaletteArt
