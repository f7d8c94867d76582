#include "services/DialogSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "engine/core/Mathf.h"

namespace {

// Signed distance (negative inside), in pixels, at a pixel centre.
using DistanceField = std::function<float(float x, float y)>;

// White unless a color is given; the color's alpha scales the coverage.
std::shared_ptr<Texture2D> Rasterise(int width, int height, const DistanceField& distance,
                                     Color32 color = Color32{255, 255, 255, 255}) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < height; ++y) {
        Color32* row = texture->Row(y);
        for (int x = 0; x < width; ++x) {
            float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float coverage = Mathf::Clamp01(0.5f - d) * (static_cast<float>(color.a) / 255);
            row[x] = Color32{color.r, color.g, color.b, static_cast<uint8_t>(std::lround(coverage * 255))};
        }
    }
    texture->MarkRowsChanged(0, height - 1);
    texture->Apply();
    return texture;
}

float RoundedBox(float px, float py, float halfWidth, float halfHeight, float radius) {
    float qx = std::abs(px) - (halfWidth - radius);
    float qy = std::abs(py) - (halfHeight - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(float px, float py, float ax, float ay, float bx, float by) {
    float abx = bx - ax, aby = by - ay;
    float t = Mathf::Clamp01(((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby));
    return std::hypot(px - ax - t * abx, py - ay - t * aby);
}

// A sliced sprite whose border is the corner: the centre pixel row and column stretch.
std::shared_ptr<Sprite> SlicedSprite(std::shared_ptr<Texture2D> texture, float border) {
    Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, 100.0f, 0, SpriteMeshType::FullRect,
                          SpriteBorder{border, border, border, border});
}

std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture2D> texture) {
    Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, 100.0f, 0, SpriteMeshType::FullRect);
}

constexpr int ICON_PIXELS = 128;

uint32_t Key(Color32 c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

} // namespace

std::shared_ptr<Sprite> DialogSprites::RoundedRect(int radius, Color32 color) {
    static std::map<std::pair<int, uint32_t>, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[{radius, Key(color)}];
    if (!sprite) {
        float r = static_cast<float>(radius) * DETAIL;
        int side = static_cast<int>(std::ceil(r)) * 2 + 2;
        float half = static_cast<float>(side) / 2;
        auto texture = Rasterise(
            side, side, [=](float x, float y) { return RoundedBox(x - half, y - half, half, half, r); },
            color);
        sprite = SlicedSprite(std::move(texture), half - 1);
    }
    return sprite;
}

std::shared_ptr<Sprite> DialogSprites::Shadow(int radius, int blur, Color32 color) {
    static std::map<std::tuple<int, int, uint32_t>, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[{radius, blur, Key(color)}];
    if (!sprite) {
        // Blurry by nature, so one pixel per unit is enough.
        float r = static_cast<float>(radius), b = static_cast<float>(std::max(blur, 1));
        int side = static_cast<int>(std::ceil(r + b)) * 2 + 2;
        float half = static_cast<float>(side) / 2;
        // The shape's edge sits blur units inside the texture's edge; a smooth falloff across
        // 2 x blur stands in for a gaussian.
        auto texture = Rasterise(
            side, side,
            [=](float x, float y) {
                float d = RoundedBox(x - half, y - half, half - b, half - b, r) / b; // -1..1 across the blur
                float t = Mathf::Clamp01(0.5f - 0.5f * d);
                float smooth = t * t * (3 - 2 * t);
                return 0.5f - smooth; // Rasterise turns 0.5 - d back into this coverage
            },
            color);
        sprite = SlicedSprite(std::move(texture), half - 1);
    }
    return sprite;
}

std::shared_ptr<Sprite> DialogSprites::Circle(Color32 color) {
    static std::map<uint32_t, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[Key(color)];
    if (!sprite) {
        float half = ICON_PIXELS / 2.0f;
        sprite = WholeSprite(Rasterise(
            ICON_PIXELS, ICON_PIXELS,
            [=](float x, float y) { return std::hypot(x - half, y - half) - (half - 1); }, color));
    }
    return sprite;
}

std::shared_ptr<Sprite> DialogSprites::Star(Color32 color) {
    static std::map<uint32_t, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[Key(color)];
    if (!sprite) {
        // Five points, the first straight up (rows count from the bottom, so up is +y).
        float half = ICON_PIXELS / 2.0f;
        std::array<std::pair<float, float>, 10> points;
        for (int i = 0; i < 10; ++i) {
            float radius = (i % 2 == 0 ? half - 4 : (half - 4) * 0.45f);
            float angle = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
            points[i] = {half + radius * std::cos(angle), half + radius * std::sin(angle) - 4};
        }
        auto distance = [points](float x, float y) {
            float nearest = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                auto [ax, ay] = points[i];
                auto [bx, by] = points[j];
                nearest = std::min(nearest, Segment(x, y, ax, ay, bx, by));
                if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) {
                    inside = !inside;
                }
            }
            // Slightly rounded points read softer at small sizes.
            return (inside ? -nearest : nearest) - 2;
        };
        sprite = WholeSprite(Rasterise(ICON_PIXELS, ICON_PIXELS, distance, color));
    }
    return sprite;
}

std::shared_ptr<Sprite> DialogSprites::Cross(Color32 color) {
    static std::map<uint32_t, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[Key(color)];
    if (!sprite) {
        float lo = ICON_PIXELS * 0.25f, hi = ICON_PIXELS * 0.75f, stroke = ICON_PIXELS * 0.045f;
        sprite = WholeSprite(Rasterise(
            ICON_PIXELS, ICON_PIXELS,
            [=](float x, float y) {
                return std::min(Segment(x, y, lo, lo, hi, hi), Segment(x, y, lo, hi, hi, lo)) - stroke;
            },
            color));
    }
    return sprite;
}

namespace {

// One cached whole sprite per color for a shape drawn in an ICON_PIXELS square.
std::shared_ptr<Sprite> CachedIcon(std::map<uint32_t, std::shared_ptr<Sprite>>& cache, Color32 color,
                                   const DistanceField& distance) {
    auto& sprite = cache[Key(color)];
    if (!sprite) {
        sprite = WholeSprite(Rasterise(ICON_PIXELS, ICON_PIXELS, distance, color));
    }
    return sprite;
}

} // namespace

std::shared_ptr<Sprite> DialogSprites::Play(Color32 color) {
    static std::map<uint32_t, std::shared_ptr<Sprite>> cache;
    // A triangle with softened corners, nudged right so it looks centred in a circle.
    constexpr float s = ICON_PIXELS;
    const std::array<std::pair<float, float>, 3> points{
        {{s * 0.38f, s * 0.3f}, {s * 0.38f, s * 0.7f}, {s * 0.72f, s * 0.5f}}};
    return CachedIcon(cache, color, [points](float x, float y) {
        float nearest = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            auto [ax, ay] = points[i];
            auto [bx, by] = points[j];
            nearest = std::min(nearest, Segment(x, y, ax, ay, bx, by));
            if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) {
                inside = !inside;
            }
        }
        return (inside ? -nearest : nearest) - 3;
    });
}

std::shared_ptr<Sprite> DialogSprites::Stop(Color32 color) {
    static std::map<uint32_t, std::shared_ptr<Sprite>> cache;
    constexpr float half = ICON_PIXELS / 2.0f;
    return CachedIcon(cache, color, [=](float x, float y) {
        return RoundedBox(x - half, y - half, ICON_PIXELS * 0.15f, ICON_PIXELS * 0.15f, ICON_PIXELS * 0.04f);
    });
}

std::shared_ptr<Sprite> DialogSprites::Download(Color32 color) {
    static std::map<uint32_t, std::shared_ptr<Sprite>> cache;
    // Rows count from the bottom: the arrow points down to the tray at the bottom.
    constexpr float s = ICON_PIXELS, stroke = ICON_PIXELS * 0.05f;
    return CachedIcon(cache, color, [=](float x, float y) {
        float shaft = Segment(x, y, s * 0.5f, s * 0.76f, s * 0.5f, s * 0.4f);
        float head = std::min(Segment(x, y, s * 0.32f, s * 0.52f, s * 0.5f, s * 0.34f),
                              Segment(x, y, s * 0.68f, s * 0.52f, s * 0.5f, s * 0.34f));
        float tray = std::min({Segment(x, y, s * 0.24f, s * 0.22f, s * 0.76f, s * 0.22f),
                               Segment(x, y, s * 0.24f, s * 0.22f, s * 0.24f, s * 0.32f),
                               Segment(x, y, s * 0.76f, s * 0.22f, s * 0.76f, s * 0.32f)});
        return std::min({shaft, head, tray}) - stroke;
    });
}

std::shared_ptr<Sprite> DialogSprites::Radio(Color32 ring, Color32 dot) {
    static std::map<std::pair<uint32_t, uint32_t>, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[{Key(ring), Key(dot)}];
    if (!sprite) {
        // Two layers in one texture: the ring's color on its band, the dot's inside it.
        constexpr float half = ICON_PIXELS / 2.0f;
        constexpr float outer = half - 2, band = ICON_PIXELS * 0.07f, inner = ICON_PIXELS * 0.24f;
        auto texture = std::make_shared<Texture2D>(ICON_PIXELS, ICON_PIXELS);
        texture->filterMode = FilterMode::Bilinear;
        texture->wrapMode = TextureWrapMode::Clamp;
        for (int y = 0; y < ICON_PIXELS; ++y) {
            Color32* row = texture->Row(y);
            for (int x = 0; x < ICON_PIXELS; ++x) {
                float r =
                    std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
                float ringCover = Mathf::Clamp01(0.5f - (std::abs(r - (outer - band / 2)) - band / 2));
                float dotCover = Mathf::Clamp01(0.5f - (r - inner)) * (static_cast<float>(dot.a) / 255);
                Color32 c = dotCover > 0 ? dot : ring;
                float cover = std::max(ringCover * (static_cast<float>(ring.a) / 255), dotCover);
                row[x] = Color32{c.r, c.g, c.b, static_cast<uint8_t>(std::lround(cover * 255))};
            }
        }
        texture->MarkRowsChanged(0, ICON_PIXELS - 1);
        texture->Apply();
        sprite = WholeSprite(std::move(texture));
    }
    return sprite;
}
