// A drawable piece of a texture: the rectangle it shows, its pivot, its scale in world units and the
// border that sliced drawing keeps unstretched. A sprite without a texture is a vector sprite.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Texture2D.h"

enum class SpriteMeshType { FullRect, Tight };

// Widths of the unstretched edges for sliced drawing, in texture pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    // rect: texture pixels, origin bottom-left; pivot: normalised within rect (0.5, 0.5 = centre).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f, uint32_t extrude = 0,
                                          SpriteMeshType meshType = SpriteMeshType::Tight,
                                          SpriteBorder border = {});

    const std::shared_ptr<Texture2D>& texture() const { return tex; }
    Rect rect() const { return area; }
    Vector2 pivot() const { return normalizedPivot; }
    Vector2 PivotInPixels() const {
        return {normalizedPivot.x * area.width, normalizedPivot.y * area.height};
    }
    float pixelsPerUnit() const { return ppu; }
    uint32_t extrude() const { return extrudePixels; }
    SpriteMeshType meshType() const { return mesh; }
    SpriteBorder border() const { return edges; }
    bool HasBorder() const { return !(edges == SpriteBorder{}); }
    // Size in world units: the rectangle divided by pixels per unit.
    Vector2 WorldSize() const { return {area.width / ppu, area.height / ppu}; }
    // Texture coordinates (0..1) of the rectangle; the whole unit square when there is no texture.
    Rect UvRect() const;

private:
    Sprite() = default;

    std::shared_ptr<Texture2D> tex;
    Rect area;
    Vector2 normalizedPivot{0.5f, 0.5f};
    float ppu = 100.0f;
    uint32_t extrudePixels = 0;
    SpriteMeshType mesh = SpriteMeshType::Tight;
    SpriteBorder edges;
};
