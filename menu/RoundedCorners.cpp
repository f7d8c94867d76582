#include "menu/RoundedCorners.h"

#include <algorithm>
#include <cmath>

float RoundedCorners::Coverage(float x, float y, float width, float height, float radius) {
    // Distance into the corner square; zero along the straight edges.
    float dx = std::max({radius - x, x - (width - radius), 0.0f});
    float dy = std::max({radius - y, y - (height - radius), 0.0f});
    if (dx == 0 || dy == 0) {
        return 1;
    }
    float distance = std::sqrt(dx * dx + dy * dy);
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

void RoundedCorners::Apply(DecodedImage& image, float radiusFraction) {
    const int w = image.width, h = image.height;
    const float radius = radiusFraction * static_cast<float>(std::min(w, h));
    if (radius <= 0 || image.pixels.size() != static_cast<size_t>(w) * h) {
        return;
    }
    // Only the corner squares change.
    const int r = std::min({static_cast<int>(std::ceil(radius)), w, h});
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        if (y >= r && y < h - r) {
            continue;
        }
        Color32* row = image.pixels.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (x >= r && x < w - r) {
                x = w - r - 1;
                continue;
            }
            float c = Coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, fw, fh, radius);
            row[x].a = static_cast<uint8_t>(std::lround(row[x].a * c));
        }
    }
}
