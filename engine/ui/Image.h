// A sprite (or a plain color when there is none) drawn over the object's rectangle: stretched,
// nine-sliced or partly filled, optionally through a material.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Radial origins: 0 bottom, 1 right, 2 top, 3 left. Horizontal: 0 left, 1 right.
    // Vertical: 0 bottom, 1 top.

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1; // 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1; // sliced borders: larger values draw thinner borders
    // When set, the image shows the material's output in place of the sprite's pixels: the shader
    // runs with the sprite's texture as "_MainTex", at that texture's size (without a sprite, at
    // the image's size on the screen). It runs again only when an input, a keyword, the sprite or
    // the pixels of an input texture (after Apply) changed. nullptr shows the plain sprite again.
    std::shared_ptr<Material> material;

    // Canvas units per sprite pixel: a sprite at 100 pixels per unit shows one unit per pixel.
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

    // The rectangle's size becomes the sprite's size in canvas units.
    void SetNativeSize();
    float PreferredSize(int axis) const override;
    void Draw(UiRenderer& renderer, const UiDrawContext& context) override;

    // The screen rectangle that the sprite covers after preserveAspect.
    Rect DrawRect(const Rect& screenRect) const;

private:
    // The material's output at this size, drawn again only when what it is drawn from changed.
    const Texture2D* MaterialOutput(int width, int height);
    void DropMaterialOutput();

    // What the last output was drawn from: the material and its version, then every input
    // texture's (instance id, version), the sprite's texture first.
    struct Stamp {
        std::shared_ptr<const Material> material;
        uint64_t materialVersion = 0;
        std::vector<std::pair<uint64_t, uint64_t>> textures;
        int width = 0;
        int height = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp drawnFrom;
    Stamp current; // reused each frame so checking allocates nothing
    std::shared_ptr<Texture2D> materialOutput;
};
