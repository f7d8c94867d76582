#include "app/DemoPicture.h"

#include <cmath>

#include "coloring/FillColorUtil.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

void DemoPicture::SetPicture(std::shared_ptr<Texture2D> art, WallSet wallSet, const std::string& fillName) {
    art->wrapMode = TextureWrapMode::Clamp;
    // A new texture starts with every pixel (0, 0, 0, 0): uncolored.
    auto fill = std::make_shared<Texture2D>(art->width(), art->height());
    fill->name = fillName;
    fill->wrapMode = TextureWrapMode::Clamp;
    fill->Apply();
    lineArt = std::move(art);
    walls = std::make_shared<const WallSet>(std::move(wallSet));
    fillTexture = std::move(fill);
}

void DemoPicture::Draw(UiRenderer& renderer, const UiDrawContext& context) {
    const Rect& dest = context.screenRect;
    Color paper = paperColor;
    paper.a *= context.alpha;
    renderer.FillRect(dest, paper);
    Color tint = color;
    tint.a *= context.alpha;
    if (fillTexture) {
        renderer.DrawTexture(
            *fillTexture,
            Rect(0, 0, static_cast<float>(fillTexture->width()), static_cast<float>(fillTexture->height())),
            dest, tint);
    }
    if (lineArt) {
        renderer.DrawTexture(
            *lineArt, Rect(0, 0, static_cast<float>(lineArt->width()), static_cast<float>(lineArt->height())),
            dest, tint);
    }
}

bool DemoPicture::ScreenToPixel(Vector2 screenPoint, int& x, int& y) const {
    RectTransform* rt = rectTransform();
    if (!rt || !fillTexture)
        return false;
    Rect r = rt->GetScreenRect();
    if (r.width <= 0 || r.height <= 0 || !r.Contains(screenPoint))
        return false;
    // Screen and texture both count rows from the bottom.
    x = static_cast<int>(
        std::floor((screenPoint.x - r.x) / r.width * static_cast<float>(fillTexture->width())));
    y = static_cast<int>(
        std::floor((screenPoint.y - r.y) / r.height * static_cast<float>(fillTexture->height())));
    return x >= 0 && y >= 0 && x < fillTexture->width() && y < fillTexture->height();
}

void DemoPicture::FillAt(Vector2 screenPoint) {
    int x = 0;
    int y = 0;
    int rows = 0;
    if (pickMode) {
        if (ScreenToPixel(screenPoint, x, y) && onColorPicked) {
            Color32 pixel = fillTexture->GetPixel32(x, y);
            onColorPicked(pixel.a == 0 ? Color::white() : Color(pixel));
        }
        return;
    }
    if (walls && ScreenToPixel(screenPoint, x, y)) {
        rows = FillColorUtil::FillColorExpandWidth(*walls, *fillTexture, selectedColor, Point(x, y));
    }
    if (onFilled)
        onFilled(rows);
}
