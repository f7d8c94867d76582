// Where one shown record of the picture list sits, which cell shows it now, and the images it holds.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/GameObjectHandle.h"

// The cell templates a record can need; also the pools recycled cells wait in.
enum class CellKind { Medium, Large, Month, Pack };
inline constexpr int CELL_KIND_COUNT = 4;

struct ItemPosition {
    int itemIndex = 0; // index in listVisibleGameData
    Vector2 minOffset; // bottom-left corner, content units (y negative downward from the top)
    Vector2 maxOffset; // top-right corner
    CellKind kind = CellKind::Medium;
    GameObjectHandle go;                // the cell that shows this item while it is in the active window
    CellKind goKind = CellKind::Medium; // the template go was made from, the pool it goes back to
    bool already = false;               // a picture item holds its thumbnail
    bool alreadyLoadThumb = false;      // a pack item holds its thumbnail
    bool alreadyLoadBanner = false;     // a pack item holds its banner
    // Kept here rather than on the cell: a recycled cell leaves, the item keeps its images until
    // the release pass drops them, so scrolling back a little shows them again at once.
    std::shared_ptr<Sprite> thumbSprite;
    std::shared_ptr<Sprite> bannerSprite;

    float top() const { return maxOffset.y; }
    float bottom() const { return minOffset.y; }
    bool HoldsImages() const { return already || alreadyLoadThumb || alreadyLoadBanner; }
};
