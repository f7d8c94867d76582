#include "catalog/GameDataList.h"

void GameDataList::NormalizeItemKinds() {
    for (auto& item : dataList) {
        if (item) {
            item->NormalizeItemKind();
        }
    }
}

namespace {
constexpr JsonFieldTable FIELDS{
    "picture list",
    JsonRecord::INTS,
    JsonField{"dataList", &GameDataList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const GameDataList& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, GameDataList& v) {
    FIELDS.Read(j, v);
}
