#include "services/SettingsSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Vector2.h"

namespace {

// A picture in premultiplied float colors that shapes are laid over, one signed distance (pixels,
// negative inside) per pixel centre; the coverage of a pixel is its distance clamped around the edge.
class ShapeCanvas {
public:
    ShapeCanvas(int width, int height) : w(width), h(height), pixels(static_cast<size_t>(width * height)) {}

    // softness: the width of the edge in pixels (1 is a crisp anti-aliased edge, more is a shadow).
    template <typename Distance> void Draw(Distance distance, Color color, float softness = 1) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float d = distance(Vector2{x + 0.5f, y + 0.5f});
                float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
                if (coverage <= 0) {
                    continue;
                }
                Color& dst = pixels[static_cast<size_t>(y * w + x)];
                float a = color.a * coverage;
                dst = Color{color.r * a, color.g * a, color.b * a, a} + dst * (1 - a);
            }
        }
    }

    std::shared_ptr<Texture2D> ToTexture() const {
        auto texture = std::make_shared<Texture2D>(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Color p = pixels[static_cast<size_t>(y * w + x)];
                Color straight = p.a > 0 ? Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Color::clear();
                texture->SetPixel32(x, y, straight.ToColor32());
            }
        }
        texture->filterMode = FilterMode::Bilinear;
        texture->wrapMode = TextureWrapMode::Clamp;
        texture->Apply();
        return texture;
    }

private:
    int w, h;
    std::vector<Color> pixels;
};

auto Disc(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Vector2::Distance(p, centre) - radius; };
}

// A rectangle with round corners of the given radius (a pill when the radius is half the height).
auto RoundedRect(Vector2 min, Vector2 max, float radius) {
    return [=](Vector2 p) {
        Vector2 centre = (min + max) / 2;
        Vector2 half = (max - min) / 2 - Vector2{radius, radius};
        float qx = std::abs(p.x - centre.x) - half.x;
        float qy = std::abs(p.y - centre.y) - half.y;
        float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// A stroke of the given half width along the segment a-b, with round ends.
auto Segment(Vector2 a, Vector2 b, float halfWidth) {
    return [=](Vector2 p) {
        Vector2 ab = b - a;
        Vector2 ap = p - a;
        float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        return (ap - ab * t).Magnitude() - halfWidth;
    };
}

template <typename A, typename B> auto Union(A a, B b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 200,
                                    SpriteBorder border = {}) {
    Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit, 0, SpriteMeshType::FullRect,
                          border);
}

constexpr Color KNOB_SHADOW{0, 0, 0, 0.22f};
constexpr Color TRACK_OFF{0.86f, 0.87f, 0.89f, 1};

std::shared_ptr<Sprite> Toggle(Color track, bool on) {
    const float w = SettingsSprites::TOGGLE_WIDTH, h = SettingsSprites::TOGGLE_HEIGHT;
    const float margin = 8; // room for the knob's shadow
    ShapeCanvas canvas(static_cast<int>(w), static_cast<int>(h));
    float trackHeight = h - 2 * margin;
    canvas.Draw(RoundedRect({margin, margin}, {w - margin, h - margin}, trackHeight / 2), track);
    float knobRadius = trackHeight / 2 - 7;
    Vector2 knob{on ? w - margin - trackHeight / 2 : margin + trackHeight / 2, h / 2};
    canvas.Draw(Disc({knob.x, knob.y - 3}, knobRadius), KNOB_SHADOW, 6);
    canvas.Draw(Disc(knob, knobRadius), Color::white());
    return WholeSprite(canvas.ToTexture());
}

std::shared_ptr<Sprite> Swatch() {
    const float s = SettingsSprites::SWATCH_SIZE;
    ShapeCanvas canvas(static_cast<int>(s), static_cast<int>(s));
    canvas.Draw(Disc({s / 2, s / 2}, s / 2 - 2), Color::white());
    return WholeSprite(canvas.ToTexture());
}

// Diagonal stripes inside a disc with a thin rim: the look of areas that are marked, not filled.
std::shared_ptr<Sprite> PatternSwatch() {
    const float s = SettingsSprites::SWATCH_SIZE;
    const float radius = s / 2 - 2;
    const Vector2 centre{s / 2, s / 2};
    ShapeCanvas canvas(static_cast<int>(s), static_cast<int>(s));
    canvas.Draw(Disc(centre, radius), Color{0.93f, 0.94f, 0.96f, 1});
    const float period = s / 7;
    auto stripes = [=](Vector2 p) {
        float u = (p.x + p.y) / std::sqrt(2.0f);
        float phase = std::fmod(u, period);
        float d = std::abs(phase - period / 2) - period / 4;
        return std::max(d, Disc(centre, radius - 6)(p));
    };
    canvas.Draw(stripes, Color{0.42f, 0.45f, 0.52f, 1});
    auto rim = [=](Vector2 p) { return std::abs(Disc(centre, radius - 3)(p)) - 3; };
    canvas.Draw(rim, Color{0.42f, 0.45f, 0.52f, 1});
    return WholeSprite(canvas.ToTexture());
}

std::shared_ptr<Sprite> Check(Color accent) {
    const float s = SettingsSprites::CHECK_SIZE;
    ShapeCanvas canvas(static_cast<int>(s), static_cast<int>(s));
    canvas.Draw(Disc({s / 2, s / 2}, s / 2 - 1), Color::white());
    canvas.Draw(Disc({s / 2, s / 2}, s / 2 - 7), accent);
    // Rows count from the bottom: the tick's corner is low, its long arm rises to the right.
    auto tick = Union(Segment({s * 0.28f, s * 0.52f}, {s * 0.44f, s * 0.34f}, s * 0.055f),
                      Segment({s * 0.44f, s * 0.34f}, {s * 0.73f, s * 0.66f}, s * 0.055f));
    canvas.Draw(tick, Color::white());
    return WholeSprite(canvas.ToTexture());
}

std::shared_ptr<Sprite> Card() {
    const float s = SettingsSprites::CARD_SIZE, r = SettingsSprites::CARD_RADIUS;
    ShapeCanvas canvas(static_cast<int>(s), static_cast<int>(s));
    canvas.Draw(RoundedRect({0, 0}, {s, s}, r), Color::white());
    const float border = r + 4;
    return WholeSprite(canvas.ToTexture(), 200, SpriteBorder{border, border, border, border});
}

std::shared_ptr<Sprite> Chevron() {
    const float s = SettingsSprites::CHEVRON_SIZE;
    ShapeCanvas canvas(static_cast<int>(s), static_cast<int>(s));
    auto arrow = Union(Segment({s * 0.38f, s * 0.2f}, {s * 0.64f, s * 0.5f}, s * 0.06f),
                       Segment({s * 0.64f, s * 0.5f}, {s * 0.38f, s * 0.8f}, s * 0.06f));
    canvas.Draw(arrow, Color{0.70f, 0.71f, 0.75f, 1});
    return WholeSprite(canvas.ToTexture());
}

} // namespace

SettingsSprites SettingsSprites::Create(Color accent) {
    SettingsSprites sprites;
    sprites.toggleOn = Toggle(accent, true);
    sprites.toggleOff = Toggle(TRACK_OFF, false);
    sprites.circle = Swatch();
    sprites.pattern = PatternSwatch();
    sprites.check = Check(accent);
    sprites.card = Card();
    sprites.chevron = Chevron();
    return sprites;
}
