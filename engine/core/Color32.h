// A color as four bytes (RGBA8), the pixel format of every texture.
#pragma once

#include <cstdint>

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    // The four bytes as one word in memory order, handy for fast fills and compares.
    uint32_t Packed() const {
        uint32_t v;
        __builtin_memcpy(&v, this, 4);
        return v;
    }
};
static_assert(sizeof(Color32) == 4, "Color32 must be exactly one RGBA8 pixel");
