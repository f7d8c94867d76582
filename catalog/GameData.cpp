#include "catalog/GameData.h"

std::string GameData::GetThumbUrl(int itemID) {
    return "thumb_" + std::to_string(itemID);
}
std::string GameData::GetImageUrl(int itemID) {
    return "image_" + std::to_string(itemID);
}
std::string GameData::GetMapUrl(int itemID) {
    return "getgoogle_" + std::to_string(itemID);
}
std::string GameData::GetPieceUrl(int itemID) {
    return "getmicrosoft_" + std::to_string(itemID);
}
std::string GameData::GetFinishedPieceUrl(int itemID) {
    return "getapple_" + std::to_string(itemID);
}
std::string GameData::GetFinishedWork(int itemID) {
    return "finished_" + std::to_string(itemID);
}
std::string GameData::GetOriginImage(int itemID) {
    return "origin_" + std::to_string(itemID);
}

int GameData::NormalizedItemKind(int itemKind) {
    switch (itemKind) {
    case 1003:
    case 1005:
        return ITEM_KIND_FREE_MEDIUM;
    case 1004:
        return ITEM_KIND_FREE_LARGE;
    default:
        return itemKind;
    }
}

void GameData::NormalizeItemKind() {
    itemKind = NormalizedItemKind(itemKind);
}

void to_json(OrderedJson& j, const GameData& v) {
    j = OrderedJson{
        {"itemID", v.itemID},
        {"imageUrl", v.imageUrl},
        {"thumbUrl", v.thumbUrl},
        {"mapUrl", v.mapUrl},
        {"pieceUrl", v.pieceUrl},
        {"saveImageUrl", v.saveImageUrl},
        {"itemKind", v.itemKind},
        {"year", v.year},
        {"month", v.month},
        {"day", v.day},
        {"title", v.title},
        {"hintFree", v.hintFree},
        {"parentID", v.parentID},
        {"isFinished", v.isFinished},
        {"childUrl", v.childUrl},
        {"originUrl", v.originUrl},
        {"version", v.version},
        {"subTitle", v.subTitle},
        {"description", v.description},
        {"categoryids", JsonRecord::WriteInts(v.categoryids)},
    };
}

void from_json(const OrderedJson& j, GameData& v) {
    JsonRecord::RequireObject(j, "picture");
    JsonRecord::Read(j, "itemID", v.itemID);
    JsonRecord::Read(j, "imageUrl", v.imageUrl);
    JsonRecord::Read(j, "thumbUrl", v.thumbUrl);
    JsonRecord::Read(j, "mapUrl", v.mapUrl);
    JsonRecord::Read(j, "pieceUrl", v.pieceUrl);
    JsonRecord::Read(j, "saveImageUrl", v.saveImageUrl);
    JsonRecord::Read(j, "itemKind", v.itemKind);
    JsonRecord::Read(j, "year", v.year);
    JsonRecord::Read(j, "month", v.month);
    JsonRecord::Read(j, "day", v.day);
    JsonRecord::Read(j, "title", v.title);
    JsonRecord::Read(j, "hintFree", v.hintFree);
    JsonRecord::Read(j, "parentID", v.parentID);
    JsonRecord::Read(j, "isFinished", v.isFinished);
    JsonRecord::Read(j, "childUrl", v.childUrl);
    JsonRecord::Read(j, "originUrl", v.originUrl);
    JsonRecord::Read(j, "version", v.version);
    JsonRecord::Read(j, "subTitle", v.subTitle);
    JsonRecord::Read(j, "description", v.description);
    JsonRecord::Read(j, "categoryids", v.categoryids);
}
