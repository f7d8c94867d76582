#include "catalog/GameFinishedDataList.h"

void to_json(OrderedJson& j, const GameFinishedDataList& v) {
    j = OrderedJson{{"dataList", v.dataList}};
}

void from_json(const OrderedJson& j, GameFinishedDataList& v) {
    JsonRecord::RequireObject(j, "finished set");
    JsonRecord::Read(j, "dataList", v.dataList);
}
