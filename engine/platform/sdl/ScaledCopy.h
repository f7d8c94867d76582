// A scaled copy of part of an image drawn straight into a 32-bit frame, pixel for pixel what the
// software renderer gives when it scales the part into an image of the box's size (nearest or its
// linear filter) and blends that image over the frame; but only the visible part is computed, with
// no image in between, and the rows are shared by worker threads. A zoomed picture at 4K is two
// such layers over some eight million pixels a frame.
#pragma once

#include <cstdint>

#include <SDL_rect.h>

#include "engine/core/Color32.h"

class BandWorkers;

class ScaledCopy {
public:
    enum class Filter { Nearest, Linear };

    // RGBA pixels, rows from the bottom (a Texture2D's storage).
    struct Image {
        const Color32* pixels = nullptr;
        int width = 0;
        int height = 0;
    };
    // ARGB (or XRGB) words, rows from the top; pitch in words.
    struct Frame {
        uint32_t* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
    };

    // Below this many visible pixels one thread does the work: handing it out costs more.
    static constexpr int MIN_PIXELS_TO_SHARE = 1 << 16;

    // Draws source (image pixels, rows counted from the top like the renderer's copy) scaled to
    // box (frame pixels) where it lies in visible, which must be inside both the box and the frame.
    // blend: alpha-blended over the frame as the renderer blends; otherwise the pixels replace it.
    // workers may be null: all on the calling thread.
    static void Draw(const Image& image, SDL_Rect source, const Frame& frame, SDL_Rect box, SDL_Rect visible,
                     Filter filter, bool blend, BandWorkers* workers);
};
