// One picture of the catalog (also a month header of the daily list or a pack entry), with the
// names of the local files that belong to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/JsonRecord.h"

class GameData {
public:
    static constexpr int ITEM_KIND_FREE_MEDIUM = 1001;
    static constexpr int ITEM_KIND_FREE_LARGE = 1002;
    static constexpr int ITEM_KIND_NEW_ART_MEDIUM = 1006;
    static constexpr int ITEM_KIND_NEW_ART_LARGE = 1007;
    static constexpr int ITEM_KIND_MONTH = 1008;
    static constexpr int ITEM_KIND_PACK = 1009;

    int itemID = -1;          // unique in the catalog; names every local file of the picture
    std::string imageUrl;     // line art
    std::string thumbUrl;     // thumbnail in lists and pages
    std::string mapUrl;       // wall map (version 1) or region texture (version 2)
    std::string pieceUrl;     // region list of a version-2 picture
    std::string saveImageUrl; // carried only
    int itemKind = 0;         // one of ITEM_KIND_*; other values lay out as a medium picture
    int year = -1;            // daily pictures and month headers
    int month = -1;           // 1..12
    int day = -1;             // day of the month; shown when > 0
    std::string title;        // month headers and pack entries
    int hintFree = 0;         // free hints that come with the picture
    int parentID = 0;         // carried only
    bool isFinished = false;  // the id is in the finished set
    std::string childUrl;     // pack entries: the pack's picture list
    std::string originUrl;    // full-color reference of a version-2 picture
    int version = 1;          // 2 = region texture with region list; anything else is 1
    std::string subTitle;     // pack entries
    std::string description;  // pack entries
    std::optional<std::vector<int>> categoryids;

    // Local file names (no extension), instance form and static form by id.
    std::string GetThumbUrl() const { return GetThumbUrl(itemID); }
    std::string GetImageUrl() const { return GetImageUrl(itemID); }
    std::string GetMapUrl() const { return GetMapUrl(itemID); }
    std::string GetPieceUrl() const { return GetPieceUrl(itemID); }
    std::string GetFinishedPieceUrl() const { return GetFinishedPieceUrl(itemID); }
    std::string GetFinishedWork() const { return GetFinishedWork(itemID); }
    std::string GetOriginImage() const { return GetOriginImage(itemID); }
    static std::string GetThumbUrl(int itemID);
    static std::string GetImageUrl(int itemID);
    static std::string GetMapUrl(int itemID);
    static std::string GetPieceUrl(int itemID);
    static std::string GetFinishedPieceUrl(int itemID);
    static std::string GetFinishedWork(int itemID);
    static std::string GetOriginImage(int itemID);

    // Older kinds of the category and bonus lists are shown, opened and stored as free pictures:
    // 1003 and 1005 become 1001, 1004 becomes 1002. Changes the record itself.
    void NormalizeItemKind();
    static int NormalizedItemKind(int itemKind);
};

void to_json(OrderedJson& j, const GameData& v);
void from_json(const OrderedJson& j, GameData& v);
