#include "view/PaletteArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "view/Util.h"

namespace {

// Coverage of a pixel whose centre lies `distance` pixels outside an edge (negative: inside).
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Signed distance from p to a rounded box of half extents hx, hy and corner radius r, centred at 0.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    float qx = std::fabs(px) - hx + r;
    float qy = std::fabs(py) - hy + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

std::shared_ptr<Texture2D> WhiteTexture(int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}

uint8_t Byte(float coverage) {
    return static_cast<uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255));
}

} // namespace

namespace PaletteArt {

static std::shared_ptr<Texture2D> RoundedRectTexture(int width, int height, float radius, float ringWidth) {
    auto texture = WhiteTexture(width, height);
    const float hx = width / 2.0f, hy = height / 2.0f;
    for (int y = 0; y < height; ++y) {
        Color32* row = texture->Row(y);
        for (int x = 0; x < width; ++x) {
            float d = RoundedBoxDistance(x + 0.5f - hx, y + 0.5f - hy, hx, hy, radius);
            float c = Coverage(d);
            if (ringWidth > 0) {
                c -= Coverage(d + ringWidth);
            }
            row[x] = {255, 255, 255, Byte(c)};
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<Sprite> RoundedRect(int side, float radius, float ringWidth) {
    side = std::max(side, 2);
    radius = std::clamp(radius, 0.0f, side / 2.0f);
    auto texture = RoundedRectTexture(side, side, radius, ringWidth);
    float border = std::min(std::ceil(radius) + 1, side / 2.0f - 1);
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(side), static_cast<float>(side)),
                          {0.5f, 0.5f}, 100.0f, 1, SpriteMeshType::FullRect,
                          {border, border, border, border});
}

std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius, float ringWidth) {
    width = std::max(width, 2);
    height = std::max(height, 2);
    radius = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    return Util::CreateSprite(RoundedRectTexture(width, height, radius, ringWidth));
}

std::shared_ptr<Sprite> FadeUp(int height) {
    height = std::max(height, 2);
    auto texture = WhiteTexture(2, height);
    for (int y = 0; y < height; ++y) {
        float t = 1.0f - (y + 0.5f) / static_cast<float>(height);
        uint8_t a = Byte(t * t); // eased, so the shadow fades out softly
        texture->Row(y)[0] = {0, 0, 0, a};
        texture->Row(y)[1] = {0, 0, 0, a};
    }
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, 2, static_cast<float>(height)), {0.5f, 0.5f}, 100.0f, 0,
                          SpriteMeshType::FullRect);
}

std::shared_ptr<Sprite> Sparkle(int side) {
    side = std::max(side, 4);
    auto texture = WhiteTexture(side, side);
    const float half = side / 2.0f;
    // Four points: |x|^p + |y|^p <= 1 with p < 1 pinches a disc into a star.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float u = std::fabs((x + 0.5f - half) / half);
            float v = std::fabs((y + 0.5f - half) / half);
            float f = std::pow(u, 0.5f) + std::pow(v, 0.5f);
            // f grows about 1 per half-width near the edge; scale to pixels for the soft rim.
            texture->Row(y)[x] = {255, 255, 255, Byte(Coverage((f - 1) * half * 0.5f))};
        }
    }
    texture->Apply();
    return Util::CreateSprite(texture);
}

std::shared_ptr<Sprite> Icon(const std::string& name) {
    std::string path = File::Combine(File::Combine(Application::streamingAssetsPath, "icons"), name + ".png");
    if (Application::streamingAssetsPath.empty() || !File::Exists(path)) {
        return nullptr;
    }
    try {
        return Util::CreateSprite(Util::LoadLinearTexture(path));
    } catch (const std::exception& e) {
        Log::Error("Icon " + name + ": " + e.what());
        return nullptr;
    }
}

} // namespace PaletteArt
