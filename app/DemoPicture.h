// The demo's coloring canvas: the fill texture under the line art, and the fill of the area under a
// tapped point with the selected color. Taps come from the zoom view around it, which tells them from
// drags and pinches.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "coloring/WallSet.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Graphic.h"

class DemoPicture : public Graphic {
public:
    std::shared_ptr<Texture2D> lineArt;
    std::shared_ptr<Texture2D> fillTexture; // same size as the line art; (0, 0, 0, 0) = uncolored
    std::shared_ptr<const WallSet> walls;
    Color selectedColor{0.9f, 0.2f, 0.2f, 1};
    Color paperColor = Color::white();
    std::function<void(int rows)> onFilled; // after each tap; rows = 0 when nothing was filled
    // While set, a tap takes the color under it instead of filling: the canvas pixel, or white
    // where nothing is painted yet.
    bool pickMode = false;
    std::function<void(Color picked)> onColorPicked;

    // Shows a new picture with nothing colored yet: a clear fill texture of the line art's size,
    // named fillName. Both textures clamp, so the picture's edge never samples the far side.
    void SetPicture(std::shared_ptr<Texture2D> art, WallSet wallSet, const std::string& fillName);

    void Draw(UiRenderer& renderer, const UiDrawContext& context) override;
    // Fills the area under the screen point (onFilled hears how many rows, 0 off the picture), or
    // in pick mode takes its color.
    void FillAt(Vector2 screenPoint);

    // The picture pixel (row 0 = bottom) under a screen point; false outside the picture.
    bool ScreenToPixel(Vector2 screenPoint, int& x, int& y) const;
};
