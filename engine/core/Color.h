// A color as four floats from 0 to 1; 8-bit values convert as value / 255.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Color32.h"

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Rounds to the nearest byte, clamping to 0..255.
    Color32 ToColor32() const {
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(r), byte(g), byte(b), byte(a)};
    }
    operator Color32() const { return ToColor32(); }

    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return x + (Color{y.r - x.r, y.g - x.g, y.b - x.b, y.a - x.a}) * t;
    }

    // "#RGB", "#RRGGBB", "#RRGGBBAA" (the "#" may be left out of the long forms) or one of the sixteen
    // basic HTML color names in any case; returns false and leaves out untouched on other text.
    static bool TryParseHtml(const std::string& text, Color& out);
};
