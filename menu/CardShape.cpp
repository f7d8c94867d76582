#include "menu/CardShape.h"

#include <algorithm>
#include <cmath>

float CardShape::Coverage(float x, float y, float width, float height, float radius) {
    // Distance into the corner square; zero along the straight edges.
    float dx = std::max({radius - x, x - (width - radius), 0.0f});
    float dy = std::max({radius - y, y - (height - radius), 0.0f});
    if (dx == 0 || dy == 0) {
        return 1;
    }
    float distance = std::sqrt(dx * dx + dy * dy);
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

const std::shared_ptr<Sprite>& CardShape::GetSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        const int side = CORNER_RADIUS * 2 + 2; // one stretchable column and row between the corners
        auto texture = std::make_shared<Texture2D>(side, side);
        texture->name = "card";
        texture->filterMode = FilterMode::Bilinear;
        texture->wrapMode = TextureWrapMode::Clamp;
        for (int y = 0; y < side; ++y) {
            Color32* row = texture->Row(y);
            for (int x = 0; x < side; ++x) {
                float c = Coverage(x + 0.5f, y + 0.5f, side, side, CORNER_RADIUS);
                row[x] = {255, 255, 255, static_cast<uint8_t>(std::lround(c * 255))};
            }
        }
        texture->MarkRowsChanged(0, side - 1);
        texture->Apply();
        float border = CORNER_RADIUS;
        return Sprite::Create(texture, Rect{0, 0, static_cast<float>(side), static_cast<float>(side)},
                              {0.5f, 0.5f}, 100.0f, 0, SpriteMeshType::FullRect,
                              SpriteBorder{border, border, border, border});
    }();
    return sprite;
}

void CardShape::RoundCorners(DecodedImage& image, float radiusFraction) {
    const int w = image.width, h = image.height;
    const float radius = radiusFraction * static_cast<float>(std::min(w, h));
    if (radius <= 0 || image.pixels.size() != static_cast<size_t>(w) * h) {
        return;
    }
    // Only the corner squares change; the rest of the picture is left untouched.
    const int r = std::min({static_cast<int>(std::ceil(radius)), w, h});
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
            float c = Coverage(x + 0.5f, y + 0.5f, w, h, radius);
            row[x].a = static_cast<uint8_t>(std::lround(row[x].a * c));
        }
    }
}
