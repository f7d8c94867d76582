#include "view/Util.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/ui/Screen.h"

namespace Util {

namespace {

constexpr int PLACEHOLDER_SIZE = 2;
// Keeps a mistaken scale from asking for gigabytes.
constexpr int MAX_RESIZE_DIMENSION = 16384;

std::shared_ptr<Texture2D> DecodeTexture(const std::vector<uint8_t>& bytes, FilterMode filter) {
    auto texture = std::make_shared<Texture2D>(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, TextureFormat::ARGB32);
    // A failed decode keeps the placeholder; callers treat the texture as loaded either way.
    texture->LoadImage(bytes);
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->filterMode = filter;
    texture->MarkRowsChanged(0, texture->height() - 1);
    texture->Apply();
    return texture;
}

bool IsSafeResourceName(const std::string& uri) {
    if (uri.empty() || uri.front() == '/' || uri.find('\\') != std::string::npos ||
        uri.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= uri.size()) {
        size_t end = uri.find('/', start);
        if (end == std::string::npos) {
            end = uri.size();
        }
        std::string part = uri.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

int ResizedDimension(int size, float scale) {
    float scaled = std::nearbyint(static_cast<float>(size) * scale);
    if (!(scaled >= 1.0f)) {
        return 1;
    }
    return scaled > MAX_RESIZE_DIMENSION ? MAX_RESIZE_DIMENSION : static_cast<int>(scaled);
}

using Inputs = std::initializer_list<std::pair<const char*, std::shared_ptr<const Texture2D>>>;

std::shared_ptr<Texture2D> Compose(Material& material, Inputs inputs, int width, int height) {
    assert(width > 0 && height > 0 && "compositions need a positive output size");
    for (const auto& [input, texture] : inputs) {
        material.SetTexture(input, texture);
    }
    RenderTexture target(width, height);
    Graphics::Blit(target, material);
    std::shared_ptr<Texture2D> result = target.ReadBackAndRelease(TextureFormat::ARGB32);
    result->Apply();
    for (const auto& input : inputs) {
        material.SetTexture(input.first, nullptr);
    }
    return result;
}

} // namespace

std::shared_ptr<Sprite> CreateSprite(std::shared_ptr<Texture2D> texture) {
    assert(texture && "CreateSprite needs a texture");
    texture->wrapMode = TextureWrapMode::Clamp;
    Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, 100.0f, 1, SpriteMeshType::FullRect);
}

std::shared_ptr<Sprite> CreateSprite(const std::string& filePath) {
    return CreateSprite(File::ReadAllBytes(filePath));
}

std::shared_ptr<Sprite> CreateSprite(const std::vector<uint8_t>& buffer) {
    return CreateSprite(DecodeTexture(buffer, FilterMode::Point));
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& filePath) {
    return DecodeTexture(File::ReadAllBytes(filePath), FilterMode::Point);
}

std::shared_ptr<Texture2D> LoadLinearTexture(const std::string& filePath) {
    return DecodeTexture(File::ReadAllBytes(filePath), FilterMode::Bilinear);
}

std::shared_ptr<Sprite> CreateSpriteFromResource(const std::string& uri) {
    if (!IsSafeResourceName(uri)) {
        throw IOException("Not a resource name: " + uri);
    }
    std::string folder = File::Combine(Application::streamingAssetsPath, "resources");
    return CreateSprite(LoadTexture(File::Combine(folder, uri + ".png")));
}

Color InvertColor(Color input) {
    auto shift = [](float c) { return c + 0.5f <= 1.0f ? c + 0.5f : c - 0.5f; };
    return {shift(input.r), shift(input.g), shift(input.b), 1.0f};
}

bool ColorApproximatly(Color color1, Color color2) {
    return Mathf::Approximately(color1.r, color2.r) && Mathf::Approximately(color1.g, color2.g) &&
           Mathf::Approximately(color1.b, color2.b) && Mathf::Approximately(color1.a, color2.a);
}

std::shared_ptr<Material> MaterialForVectorSprite(const Sprite& sprite) {
    const char* name = sprite.texture() ? "Unlit/VectorGradient" : "Unlit/Vector";
    return std::make_shared<Material>(Shader::Find(name));
}

void DestroyVectorSprite(std::shared_ptr<Sprite>& vectorSprite) {
    vectorSprite.reset();
}

float DeviceDiagonalSizeInInches(int screenWidth, int screenHeight, float dpi) {
    // Platforms report 0 when they do not know; an infinite diagonal would call every such phone a tablet.
    if (!(dpi > 0.0f)) {
        return 0.0f;
    }
    float width = static_cast<float>(screenWidth) / dpi;
    float height = static_cast<float>(screenHeight) / dpi;
    return std::sqrt(width * width + height * height);
}

bool IsTablet(int screenWidth, int screenHeight, float dpi) {
    int longer = std::max(screenWidth, screenHeight);
    int shorter = std::min(screenWidth, screenHeight);
    if (shorter <= 0) {
        return false;
    }
    return DeviceDiagonalSizeInInches(screenWidth, screenHeight, dpi) > 9.5f && longer / shorter < 2;
}

float DeviceDiagonalSizeInInches() {
    return DeviceDiagonalSizeInInches(Screen::width, Screen::height, Screen::dpi);
}

bool IsTablet() {
    return IsTablet(Screen::width, Screen::height, Screen::dpi);
}

std::shared_ptr<Texture2D> ResizeTexture(const Texture2D& pSource, ImageFilterMode pFilterMode,
                                         float pScale) {
    const std::vector<Color> source = pSource.GetPixels();
    const int W = pSource.width();
    const int H = pSource.height();
    const int w = ResizedDimension(W, pScale);
    const int h = ResizedDimension(H, pScale);
    auto result = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
    std::vector<Color> target(static_cast<size_t>(w) * h);

    const float footprintX = static_cast<float>(W) / static_cast<float>(w);
    const float footprintY = static_cast<float>(H) / static_cast<float>(h);
    auto at = [&](int column, int row) -> const Color& {
        // Enlarging can put a sample one past the last column or row.
        column = std::min(column, W - 1);
        row = std::min(row, H - 1);
        return source[static_cast<size_t>(row) * W + column];
    };
    for (int y = 0; y < h; ++y) {
        const float cy = static_cast<float>(y) / static_cast<float>(h) * static_cast<float>(H);
        for (int x = 0; x < w; ++x) {
            const float cx = static_cast<float>(x) / static_cast<float>(w) * static_cast<float>(W);
            Color& out = target[static_cast<size_t>(y) * w + x];
            switch (pFilterMode) {
            case ImageFilterMode::Nearest:
                out = at(Mathf::RoundToInt(cx), Mathf::RoundToInt(cy));
                break;
            case ImageFilterMode::Biliner: {
                const int fx = Mathf::FloorToInt(cx), gx = Mathf::CeilToInt(cx);
                const int fy = Mathf::FloorToInt(cy), gy = Mathf::CeilToInt(cy);
                const float tx = Mathf::Clamp01(cx - static_cast<float>(fx));
                const float ty = Mathf::Clamp01(cy - static_cast<float>(fy));
                Color upper = Color::Lerp(at(fx, fy), at(gx, fy), tx);
                Color lower = Color::Lerp(at(fx, gy), at(gx, gy), tx);
                out = Color::Lerp(upper, lower, ty);
                break;
            }
            case ImageFilterMode::Average: {
                const int x0 = std::max(Mathf::FloorToInt(cx - footprintX * 0.5f), 0);
                const int x1 = std::min(Mathf::CeilToInt(cx + footprintX * 0.5f), W);
                const int y0 = std::max(Mathf::FloorToInt(cy - footprintY * 0.5f), 0);
                const int y1 = std::min(Mathf::CeilToInt(cy + footprintY * 0.5f), H);
                Color sum;
                for (int row = y0; row < y1; ++row) {
                    for (int column = x0; column < x1; ++column) {
                        sum = sum + source[static_cast<size_t>(row) * W + column];
                    }
                }
                const int count = std::max((x1 - x0) * (y1 - y0), 1);
                out = sum * (1.0f / static_cast<float>(count));
                break;
            }
            }
        }
    }
    result->SetPixels(target);
    result->Apply();
    return result;
}

std::shared_ptr<Texture2D> MaskRegionWithTexture(Material& maskRegionWithColorMat,
                                                 std::shared_ptr<const Texture2D> mainTex,
                                                 std::shared_ptr<const Texture2D> maskTex, int size) {
    return Compose(maskRegionWithColorMat,
                   {{"_MainTex", std::move(mainTex)}, {"_MaskTex", std::move(maskTex)}}, size, size);
}

std::shared_ptr<Texture2D> RemoveTransparent(Material& removeTransparentMat,
                                             std::shared_ptr<const Texture2D> inputTexture) {
    assert(inputTexture && "RemoveTransparent needs an input");
    const int size = inputTexture->width();
    return Compose(removeTransparentMat, {{"_Tex1", std::move(inputTexture)}}, size, size);
}

std::shared_ptr<Texture2D> MaskedTexture(Material& maskedOriginaMaterial,
                                         std::shared_ptr<const Texture2D> maskTexture,
                                         std::shared_ptr<const Texture2D> originTexture, int size) {
    return Compose(maskedOriginaMaterial,
                   {{"_MainTex", std::move(originTexture)}, {"_AlphaTex", std::move(maskTexture)}}, size,
                   size);
}

std::shared_ptr<Texture2D> CombineImages(Material& combineMaterial,
                                         std::shared_ptr<const Texture2D> waterMaskTexture,
                                         std::shared_ptr<const Texture2D> backgroundTexture,
                                         std::shared_ptr<const Texture2D> forgroundTexture, int size) {
    return Compose(combineMaterial,
                   {{"_Tex1", std::move(waterMaskTexture)},
                    {"_Tex2", std::move(backgroundTexture)},
                    {"_Tex3", std::move(forgroundTexture)}},
                   size, size);
}

std::shared_ptr<Texture2D> CombineImages(Material& combineMaterial,
                                         std::shared_ptr<const Texture2D> waterMaskTexture,
                                         std::shared_ptr<const Texture2D> backgroundTexture,
                                         std::shared_ptr<const Texture2D> forgroundTexture) {
    assert(waterMaskTexture && "CombineImages takes its size from the water mask");
    const int size = waterMaskTexture->width();
    return CombineImages(combineMaterial, std::move(waterMaskTexture), std::move(backgroundTexture),
                         std::move(forgroundTexture), size);
}

std::shared_ptr<Texture2D> Combine2ImagesV2(Material& combineMaterial,
                                            std::shared_ptr<const Texture2D> background,
                                            std::shared_ptr<const Texture2D> forground, int size) {
    return Compose(combineMaterial, {{"_Tex1", std::move(background)}, {"_Tex2", std::move(forground)}}, size,
                   size);
}

std::shared_ptr<Texture2D> Combine2ImagesSparkle(Material& combineMaterial,
                                                 std::shared_ptr<const Texture2D> background,
                                                 std::shared_ptr<const Texture2D> forground, int size) {
    return Combine2ImagesV2(combineMaterial, std::move(background), std::move(forground), size);
}

std::shared_ptr<Texture2D> Combine2Images(Material& combineMaterial,
                                          std::shared_ptr<const Texture2D> background,
                                          std::shared_ptr<const Texture2D> forground, Color defaultColor,
                                          bool lerpBackground, int size) {
    combineMaterial.SetColor("_DefaultBg", defaultColor);
    combineMaterial.SetInt("_LerpBg", lerpBackground ? 1 : 0);
    return Compose(combineMaterial, {{"_Tex1", std::move(background)}, {"_Tex2", std::move(forground)}}, size,
                   size);
}

std::shared_ptr<Texture2D> Combine2Images(Material& combineMaterial,
                                          std::shared_ptr<const Texture2D> background,
                                          std::shared_ptr<const Texture2D> forground, int size) {
    return Combine2Images(combineMaterial, std::move(background), std::move(forground), Color::clear(), false,
                          size);
}

} // namespace Util
