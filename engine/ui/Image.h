// A sprite (or a plain color when there is none) drawn over the object's rectangle: stretched,
// nine-sliced or partly filled.
#pragma once

#include <memory>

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

    // Canvas units per sprite pixel: a sprite at 100 pixels per unit shows one unit per pixel.
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

    // The rectangle's size becomes the sprite's size in canvas units.
    void SetNativeSize();
    float PreferredSize(int axis) const override;
    void Draw(UiRenderer& renderer, const UiDrawContext& context) override;

    // The screen rectangle that the sprite covers after preserveAspect.
    Rect DrawRect(const Rect& screenRect) const;
};
