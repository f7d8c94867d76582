#include "bench/coloring/BenchLineArt.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr float STROKE_HALF_WIDTH = 3.0f;

struct Canvas {
    int size;
    std::vector<uint8_t>& ink;

    // Coverage of a stroke at distance d from its center line, one pixel of falloff.
    void Put(int x, int y, float d) {
        if (x < 0 || y < 0 || x >= size || y >= size) {
            return;
        }
        float c = std::clamp(STROKE_HALF_WIDTH + 0.5f - d, 0.0f, 1.0f);
        uint8_t v = static_cast<uint8_t>(std::lround(c * 255));
        uint8_t& p = ink[static_cast<size_t>(y) * size + x];
        p = std::max(p, v);
    }

    void Ring(float cx, float cy, float r) {
        int pad = static_cast<int>(r + STROKE_HALF_WIDTH + 2);
        for (int y = static_cast<int>(cy) - pad; y <= static_cast<int>(cy) + pad; ++y) {
            for (int x = static_cast<int>(cx) - pad; x <= static_cast<int>(cx) + pad; ++x) {
                float d = std::fabs(std::hypot(x - cx, y - cy) - r);
                if (d < STROKE_HALF_WIDTH + 0.5f) {
                    Put(x, y, d);
                }
            }
        }
    }

    void Segment(float x0, float y0, float x1, float y1) {
        int pad = static_cast<int>(STROKE_HALF_WIDTH + 2);
        int minX = static_cast<int>(std::min(x0, x1)) - pad, maxX = static_cast<int>(std::max(x0, x1)) + pad;
        int minY = static_cast<int>(std::min(y0, y1)) - pad, maxY = static_cast<int>(std::max(y0, y1)) + pad;
        float dx = x1 - x0, dy = y1 - y0;
        float len2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
                float d = std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
                if (d < STROKE_HALF_WIDTH + 0.5f) {
                    Put(x, y, d);
                }
            }
        }
    }

    // A wavy open stroke as a chain of short segments.
    void Wave(std::mt19937& rng, float x, float y, int pieces) {
        std::uniform_real_distribution<float> turn(-0.6f, 0.6f);
        float angle = std::uniform_real_distribution<float>(0, 6.2831853f)(rng);
        for (int i = 0; i < pieces; ++i) {
            angle += turn(rng);
            float nx = x + 6 * std::cos(angle), ny = y + 6 * std::sin(angle);
            Segment(x, y, nx, ny);
            x = nx;
            y = ny;
        }
    }
};

} // namespace

void BenchLineArt::MarkedRings(int size, int& mediumX, int& mediumY, int& smallX, int& smallY) {
    int cell = size / 8;
    mediumX = 3 * cell + cell / 2;
    mediumY = 3 * cell + cell / 2;
    smallX = 6 * cell;
    smallY = 2 * cell;
}

std::vector<uint8_t> BenchLineArt::Generate(int size, uint32_t seed) {
    std::vector<uint8_t> ink(static_cast<size_t>(size) * size, 0);
    Canvas canvas{size, ink};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    int cell = size / 8;
    int mediumX, mediumY, smallX, smallY;
    MarkedRings(size, mediumX, mediumY, smallX, smallY);

    for (int cy = 0; cy < 8; ++cy) {
        for (int cx = 0; cx < 8; ++cx) {
            float x = (cx + 0.5f) * cell;
            float y = (cy + 0.5f) * cell;
            if (cx == 3 && cy == 3) {
                canvas.Ring(static_cast<float>(mediumX), static_cast<float>(mediumY), 0.5f * cell + 1.5f);
                continue;
            }
            x += (unit(rng) - 0.5f) * 0.04f * cell;
            y += (unit(rng) - 0.5f) * 0.04f * cell;
            float r = (0.35f + 0.07f * unit(rng)) * cell;
            canvas.Ring(x, y, r);
            // Chords cut the ring into smaller areas.
            int chords = 6 + static_cast<int>(rng() % 7);
            for (int i = 0; i < chords; ++i) {
                float a = unit(rng) * 6.2831853f, b = a + 1.2f + unit(rng) * 2.5f;
                canvas.Segment(x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(b),
                               y + r * std::sin(b));
            }
            // A few inner rings (eyes, buttons).
            int inner = 4 + static_cast<int>(rng() % 6);
            for (int i = 0; i < inner; ++i) {
                canvas.Ring(x + (unit(rng) - 0.5f) * r, y + (unit(rng) - 0.5f) * r,
                            6 + unit(rng) * 0.15f * r);
            }
        }
    }
    canvas.Ring(static_cast<float>(smallX), static_cast<float>(smallY), 15.6f);
    // Rings where four cells meet (flowers between the big shapes), leaving channels of ground.
    for (int cy = 1; cy < 8; ++cy) {
        for (int cx = 1; cx < 8; ++cx) {
            if (cx * cell == smallX && cy * cell == smallY) {
                continue;
            }
            canvas.Ring(static_cast<float>(cx * cell), static_cast<float>(cy * cell), 30 + 25 * unit(rng));
        }
    }
    // Open strokes on the ground between neighbouring shapes: grass, hatching.
    for (int i = 0; i < 1100; ++i) {
        bool horizontal = rng() % 2;
        int gx = static_cast<int>(rng() % 8), gy = static_cast<int>(rng() % 8);
        float x = horizontal ? (gx + 0.5f) * cell : static_cast<float>(gx * cell);
        float y = horizontal ? static_cast<float>(gy * cell) : (gy + 0.5f) * cell;
        x += (unit(rng) - 0.5f) * 16;
        y += (unit(rng) - 0.5f) * 16;
        if (std::hypot(x - smallX, y - smallY) < 40) {
            continue;
        }
        canvas.Wave(rng, x, y, 1 + static_cast<int>(rng() % 3));
    }
    return ink;
}
