#include "menu/ListLayout.h"

#include <algorithm>

CellKind ListLayout::KindOf(int itemKind) {
    switch (GameData::NormalizedItemKind(itemKind)) {
    case GameData::ITEM_KIND_FREE_LARGE:
    case GameData::ITEM_KIND_NEW_ART_LARGE:
        return CellKind::Large;
    case GameData::ITEM_KIND_MONTH:
        return CellKind::Month;
    case GameData::ITEM_KIND_PACK:
        return CellKind::Pack;
    default:
        return CellKind::Medium;
    }
}

bool ListLayout::IsNewArt(int itemKind) {
    return itemKind == GameData::ITEM_KIND_NEW_ART_MEDIUM || itemKind == GameData::ITEM_KIND_NEW_ART_LARGE;
}

int ListLayout::Compute(const std::vector<std::shared_ptr<GameData>>& records, const ListLayoutSettings& s,
                        std::vector<ItemPosition>& positions) {
    positions.clear();
    positions.reserve(records.size());
    const int columns = std::max(1, s.columns);
    // Integer division truncates toward zero, as the margin asks.
    const int margin =
        (s.FIXED_SCREEN_WIDTH - columns * s.mediumItemSize - s.horizontalSpacing * (columns - 1)) / 2;
    int totalItemHeight = s.paddingTop + s.paddingBottom;
    int column = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        ItemPosition p;
        p.itemIndex = static_cast<int>(i);
        p.kind = records[i] ? KindOf(records[i]->itemKind) : CellKind::Medium;
        const ItemPosition* previous = positions.empty() ? nullptr : &positions.back();
        float rowTop = previous ? previous->bottom() - static_cast<float>(s.verticalSpacing)
                                : -static_cast<float>(s.paddingTop);
        // A large picture no wider than a medium cell (a grid of many columns) flows as one, so
        // its row does not stand half empty.
        const bool flows =
            p.kind == CellKind::Medium || (p.kind == CellKind::Large && s.largeItemSize <= s.mediumItemSize);
        if (flows) {
            if (column > 0 && previous) {
                float left = static_cast<float>(margin + (s.horizontalSpacing + s.mediumItemSize) * column);
                p.minOffset = {left, previous->bottom()};
                p.maxOffset = {left + static_cast<float>(s.mediumItemSize), previous->top()};
            } else {
                p.minOffset = {static_cast<float>(margin), rowTop - static_cast<float>(s.mediumItemSize)};
                p.maxOffset = {static_cast<float>(margin + s.mediumItemSize), rowTop};
                totalItemHeight += s.mediumItemSize + s.verticalSpacing;
            }
            column = (column + 1) % columns;
        } else {
            int h = p.kind == CellKind::Month  ? s.monthItemHeight
                    : p.kind == CellKind::Pack ? s.mediumItemSize
                                               : s.largeItemSize;
            // In a grid whose large pictures flow as one cell, a month header spans the row and a
            // pack entry two cells, the shape of its banner.
            int width = s.largeItemSize;
            if (s.largeItemSize <= s.mediumItemSize) {
                const int span = p.kind == CellKind::Month ? columns : std::min(columns, 2);
                width = span * s.mediumItemSize + (span - 1) * s.horizontalSpacing;
            }
            p.minOffset = {static_cast<float>(margin), rowTop - static_cast<float>(h)};
            p.maxOffset = {static_cast<float>(margin + width), rowTop};
            totalItemHeight += h + s.verticalSpacing;
            column = 0;
        }
        positions.push_back(std::move(p));
    }
    // The last row has no gap below it; an empty list keeps its paddings.
    return positions.empty() ? totalItemHeight : totalItemHeight - s.verticalSpacing;
}

ListLayout::Range ListLayout::ItemsInWindow(const std::vector<ItemPosition>& positions, float maxVisibleY,
                                            float minVisibleY) {
    // First item whose bottom is at or below the window's top.
    auto first = std::partition_point(positions.begin(), positions.end(),
                                      [&](const ItemPosition& p) { return p.bottom() > maxVisibleY; });
    // One past the last item whose top is at or above the window's bottom.
    auto end = std::partition_point(positions.begin(), positions.end(),
                                    [&](const ItemPosition& p) { return p.top() >= minVisibleY; });
    return {static_cast<int>(first - positions.begin()), static_cast<int>(end - positions.begin()) - 1};
}
