// The positions of every cell of the picture list, computed once per fill: rows of medium pictures,
// full-width rows for large pictures, month headers and packs. Kept apart from the component so the
// rules can be checked and timed without a scene.
#pragma once

#include <memory>
#include <vector>

#include "catalog/GameData.h"
#include "menu/ItemPosition.h"

struct ListLayoutSettings {
    int FIXED_SCREEN_WIDTH = 1080; // content units; 1536 on a tablet
    int columns = 2;               // medium pictures per row; 3 on a tablet
    int paddingTop = 0;            // content units above the first row
    int paddingBottom = 60;        // content units below the last row
    int verticalSpacing = 30;      // content units between rows
    int horizontalSpacing = 30;    // content units between the cells of a row
    int mediumItemSize = 500;      // width and height of a medium cell; height of a pack row
    int largeItemSize = 1030;      // width of a full-width row; height of a large picture row
    int monthItemHeight = 140;     // height of a month header row
};

class ListLayout {
public:
    // Medium for 1001, 1006 and every kind the list does not know; large for the free and new-art
    // large kinds, the older kinds that open as them included.
    static CellKind KindOf(int itemKind);
    static bool IsNewArt(int itemKind);

    // Positions of the records in order, one each; returns the content height (totalItemHeight).
    static int Compute(const std::vector<std::shared_ptr<GameData>>& records,
                       const ListLayoutSettings& settings, std::vector<ItemPosition>& positions);

    // The items that reach into the window [minVisibleY, maxVisibleY] (content units): first is the
    // first item not wholly above it, last the last item not wholly below it; first > last when none.
    // Tops and bottoms never rise along the list, so both ends are binary searches.
    struct Range {
        int first = 0;
        int last = -1;
        bool empty() const { return first > last; }
        bool Contains(int index) const { return index >= first && index <= last; }
    };
    static Range ItemsInWindow(const std::vector<ItemPosition>& positions, float maxVisibleY,
                               float minVisibleY);
};
