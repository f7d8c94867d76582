/*
 * Reads the render target back into memory as ARGB words and searches outward from the centre
 * pixel; a failed read or a centre that is not fully opaque gives an empty rectangle.
 */
#include "engine/platform/sdl/OpaqueCore.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

SDL_Rect OpaqueCore(SDL_Renderer* renderer, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        return {0, 0, 0, 0};
    auto opaque = [&](int x, int y) { return (pixels[static_cast<size_t>(y) * width + x] >> 24) == 255; };
    const int cx = width / 2, cy = height / 2;
    if (!opaque(cx, cy))
        return {0, 0, 0, 0};
    int x0 = cx, x1 = cx + 1; // columns [x0, x1)
    while (x0 > 0 && opaque(x0 - 1, cy))
        --x0;
    while (x1 < width && opaque(x1, cy))
        ++x1;
    // A row joins only if it is opaque across the whole run [x0, x1), so a single pixel with alpha
    // below 255 stops the growth on that side.
    auto rowOpaque = [&](int y) {
        for (int x = x0; x < x1; ++x) {
            if (!opaque(x, y))
                return false;
        }
        return true;
    };
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && rowOpaque(y0 - 1))
        --y0;
    while (y1 < height && rowOpaque(y1))
        ++y1;
    auto columnOpaque = [&](int x) {
        for (int y = y0; y < y1; ++y) {
            if (!opaque(x, y))
                return false;
        }
        return true;
    };
    while (x0 > 0 && columnOpaque(x0 - 1))
        --x0;
    while (x1 < width && columnOpaque(x1))
        ++x1;
    return {x0, y0, x1 - x0, y1 - y0};
}
