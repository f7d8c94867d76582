#include "catalog/GameDataList.h"

void GameDataList::NormalizeItemKinds() {
    for (auto& item : dataList) {
        if (item) {
            item->NormalizeItemKind();
        }
    }
}

void to_json(OrderedJson& j, const GameDataList& v) {
    j = OrderedJson{{"dataList", JsonRecord::WriteList(v.dataList)}};
}

void from_json(const OrderedJson& j, GameDataList& v) {
    JsonRecord::RequireObject(j, "picture list");
    JsonRecord::Read(j, "dataList", v.dataList);
}
