// One card of the top pager: a picture page or a link page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/GameData.h"

class PageItem {
public:
    static constexpr int PAGE_ITEM_KIND_GAME_DATA = 1001; // the card opens its picture
    static constexpr int PAGE_ITEM_KIND_OPEN_URL = 1002;  // the card opens RequestUrl

    std::string Title;
    std::string SubTitle;
    std::string ThumbUrl; // cached as "thumb_{0}" of ItemID
    int ItemID = 0;
    std::string RequestUrl; // link pages
    int ItemKind = 0;
    int HintFree = 0;
    std::string ImageUrl;
    std::string MapUrl;
    std::string PieceUrl;
    std::string Action; // text of the card's button
    int ActiveFrom = 0; // first day shown, yyyyMMdd
    int ActiveEnd = 0;  // last day shown, yyyyMMdd
    std::optional<std::vector<int>> categoryids;

    // A new free medium picture for the page's picture; titles and the action are not copied.
    std::shared_ptr<GameData> CreateGameData() const;
};

void to_json(OrderedJson& j, const PageItem& v);
void from_json(const OrderedJson& j, PageItem& v);
