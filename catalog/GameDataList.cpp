#include "catalog/GameDataList.h"

void GameDataList::NormalizeItemKinds() {
    for (auto& item : dataList) {
        if (item) {
            item->NormalizeItemKind();
        }
    }
}

namespace {
constexpr JsonFieldTable GAME_DATA_LIST_FIELDS{
    "picture list",
    JsonRecord::INTS,
    JsonField{"dataList", &GameDataList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const GameDataList& v) {
    GAME_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, GameDataList& v) {
    GAME_DATA_LIST_FIELDS.Read(j, v);
}
