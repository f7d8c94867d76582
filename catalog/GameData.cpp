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

namespace {
constexpr JsonFieldTable GAME_DATA_FIELDS{
    "picture",
    JsonRecord::INTS,
    JsonField{"itemID", &GameData::itemID},
    JsonField{"imageUrl", &GameData::imageUrl},
    JsonField{"thumbUrl", &GameData::thumbUrl},
    JsonField{"mapUrl", &GameData::mapUrl},
    JsonField{"pieceUrl", &GameData::pieceUrl},
    JsonField{"saveImageUrl", &GameData::saveImageUrl},
    JsonField{"itemKind", &GameData::itemKind},
    JsonField{"year", &GameData::year},
    JsonField{"month", &GameData::month},
    JsonField{"day", &GameData::day},
    JsonField{"title", &GameData::title},
    JsonField{"hintFree", &GameData::hintFree},
    JsonField{"parentID", &GameData::parentID},
    JsonField{"isFinished", &GameData::isFinished},
    JsonField{"childUrl", &GameData::childUrl},
    JsonField{"originUrl", &GameData::originUrl},
    JsonField{"version", &GameData::version},
    JsonField{"subTitle", &GameData::subTitle},
    JsonField{"description", &GameData::description},
    JsonField{"categoryids", &GameData::categoryids, JsonAbsent::EmptyArray},
};
} // namespace

void to_json(OrderedJson& j, const GameData& v) {
    GAME_DATA_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, GameData& v) {
    GAME_DATA_FIELDS.Read(j, v);
}
