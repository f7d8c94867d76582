#include "engine/graphics/Sprite.h"

#include <cassert>

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, uint32_t extrude, SpriteMeshType meshType,
                                       SpriteBorder border) {
    assert(pixelsPerUnit > 0 && "Sprite needs a positive pixels-per-unit");
    assert((!texture || (rect.x >= 0 && rect.y >= 0 && rect.xMax() <= texture->width() &&
                         rect.yMax() <= texture->height())) &&
           "Sprite rectangle must lie inside its texture");
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->tex = std::move(texture);
    sprite->area = rect;
    sprite->normalizedPivot = pivot;
    sprite->ppu = pixelsPerUnit;
    sprite->extrudePixels = extrude;
    sprite->mesh = meshType;
    sprite->edges = border;
    return sprite;
}

Rect Sprite::UvRect() const {
    if (!tex) {
        return {0, 0, 1, 1};
    }
    float w = static_cast<float>(tex->width());
    float h = static_cast<float>(tex->height());
    return {area.x / w, area.y / h, area.width / w, area.height / h};
}
