// Maps the layout's reference resolution to the window: the canvas is referenceResolution units
// wide (matching width) and every unit becomes scaleFactor window pixels.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    static constexpr float PHONE_REFERENCE_WIDTH = 1080;
    static constexpr float TABLET_REFERENCE_WIDTH = 1536;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{PHONE_REFERENCE_WIDTH, 1920};
    float matchWidthOrHeight = 0;  // 0 match width, 1 match height, between: blend in log space
    float constantScaleFactor = 1; // for ConstantPixelSize

    // Screen pixels per canvas unit for the current Screen size.
    float ScaleFactor() const;
};
