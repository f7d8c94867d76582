// Texture and sprite helpers: loading images as textures and sprites, color tests, record searches,
// phone-or-tablet by screen size, resampling, and compositions of textures through materials.
// The gzip file helpers of the same namespace live in engine/storage/Gzip.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

namespace Util {

// Sampling of ResizeTexture; the values are stored in scene settings, so they keep their numbers.
enum class ImageFilterMode { Nearest = 0, Biliner = 1, Average = 2 };

// Sets the texture's wrapping to clamp and makes a sprite of all of it: centred pivot, 100 pixels per
// unit, 1 pixel of extrusion, full-rectangle mesh. The filter is left as it is.
std::shared_ptr<Sprite> CreateSprite(std::shared_ptr<Texture2D> texture);
// Reads the file (IOException when it cannot) and decodes it as CreateSprite(buffer) does.
std::shared_ptr<Sprite> CreateSprite(const std::string& filePath);
// PNG or JPEG bytes; a clamped, point-filtered texture of the image's size. Bytes that do not decode
// leave the 2 x 2 placeholder texture.
std::shared_ptr<Sprite> CreateSprite(const std::vector<uint8_t>& buffer);
// A texture from a PNG or JPEG file: clamped, point filtering, uploaded. IOException when the file
// cannot be read; bytes that do not decode leave a 2 x 2 placeholder.
std::shared_ptr<Texture2D> LoadTexture(const std::string& filePath);
// As LoadTexture with bilinear filtering ("linear" is the filter, not the color space).
std::shared_ptr<Texture2D> LoadLinearTexture(const std::string& filePath);
// A texture among the packaged resources (streaming assets folder "resources", "name.png"). A name
// that would leave that folder raises IOException like a missing file.
std::shared_ptr<Sprite> CreateSpriteFromResource(const std::string& uri);

// Each of r, g, b moved by half the range with wrap-around (0.6 becomes 0.1); alpha 1.
Color InvertColor(Color input);
// True when all four channels are equal up to the last bits of the floats.
bool ColorApproximatly(Color color1, Color color2);

// A new material with the shader "Unlit/VectorGradient" for a sprite with a texture, else
// "Unlit/Vector"; the material has no shader when the program registered neither.
std::shared_ptr<Material> MaterialForVectorSprite(const Sprite& sprite);
// Drops the caller's sprite and with it the sprite's texture when nothing else holds them.
void DestroyVectorSprite(std::shared_ptr<Sprite>& vectorSprite);

// First record whose index matches, scanning from the front; nullptr when none does.
template <typename Record>
const Record* SearchTextRegion(const std::vector<Record>& listTextRegion, int regionIndex) {
    for (const Record& record : listTextRegion) {
        if (record.index == regionIndex) {
            return &record;
        }
    }
    return nullptr;
}
template <typename Record>
const Record* SearchFinishedPieceInList(const std::vector<Record>& listFinishedPiece, int pieceIndex) {
    return SearchTextRegion(listFinishedPiece, pieceIndex);
}

// sqrt((width / dpi)^2 + (height / dpi)^2) in single precision; 0 when the platform reports no dpi.
float DeviceDiagonalSizeInInches(int screenWidth, int screenHeight, float dpi);
// Diagonal above 9.5 inches and longer side / shorter side (integer division) below 2.
bool IsTablet(int screenWidth, int screenHeight, float dpi);
// The same for the current Screen.
float DeviceDiagonalSizeInInches();
bool IsTablet();

// A new RGBA texture of the source scaled by pScale (sizes rounded half to even, at least 1 pixel),
// computed on the CPU; meant for occasional use. The source is not changed.
std::shared_ptr<Texture2D> ResizeTexture(const Texture2D& pSource, ImageFilterMode pFilterMode, float pScale);

// Compositions: each sets the material's inputs, draws it into a size x size target, returns the
// result as a new texture and clears the texture inputs again. The inputs are not changed.
// "_MainTex" = mainTex, "_MaskTex" = maskTex.
std::shared_ptr<Texture2D> MaskRegionWithTexture(Material& maskRegionWithColorMat,
                                                 std::shared_ptr<const Texture2D> mainTex,
                                                 std::shared_ptr<const Texture2D> maskTex, int size);
// "_Tex1" = input; the result is input width x input width.
std::shared_ptr<Texture2D> RemoveTransparent(Material& removeTransparentMat,
                                             std::shared_ptr<const Texture2D> inputTexture);
// "_MainTex" = originTexture, "_AlphaTex" = maskTexture.
std::shared_ptr<Texture2D> MaskedTexture(Material& maskedOriginaMaterial,
                                         std::shared_ptr<const Texture2D> maskTexture,
                                         std::shared_ptr<const Texture2D> originTexture, int size);
// "_Tex1" = water mask, "_Tex2" = background, "_Tex3" = foreground.
std::shared_ptr<Texture2D> CombineImages(Material& combineMaterial,
                                         std::shared_ptr<const Texture2D> waterMaskTexture,
                                         std::shared_ptr<const Texture2D> backgroundTexture,
                                         std::shared_ptr<const Texture2D> forgroundTexture, int size);
// As above at the water mask's width.
std::shared_ptr<Texture2D> CombineImages(Material& combineMaterial,
                                         std::shared_ptr<const Texture2D> waterMaskTexture,
                                         std::shared_ptr<const Texture2D> backgroundTexture,
                                         std::shared_ptr<const Texture2D> forgroundTexture);
// "_Tex1" = background, "_Tex2" = foreground.
std::shared_ptr<Texture2D> Combine2ImagesV2(Material& combineMaterial,
                                            std::shared_ptr<const Texture2D> background,
                                            std::shared_ptr<const Texture2D> forground, int size);
std::shared_ptr<Texture2D> Combine2ImagesSparkle(Material& combineMaterial,
                                                 std::shared_ptr<const Texture2D> background,
                                                 std::shared_ptr<const Texture2D> forground, int size);
// "_Tex1" = background, "_Tex2" = foreground, "_DefaultBg" = defaultColor, "_LerpBg" = 1 or 0.
std::shared_ptr<Texture2D> Combine2Images(Material& combineMaterial,
                                          std::shared_ptr<const Texture2D> background,
                                          std::shared_ptr<const Texture2D> forground, Color defaultColor,
                                          bool lerpBackground, int size);
// The thumbnail form: transparent default, no background blending.
std::shared_ptr<Texture2D> Combine2Images(Material& combineMaterial,
                                          std::shared_ptr<const Texture2D> background,
                                          std::shared_ptr<const Texture2D> forground, int size);

} // namespace Util
