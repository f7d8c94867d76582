#include "catalog/MusicItemDataList.h"

void to_json(OrderedJson& j, const MusicItemDataList& v) {
    j = OrderedJson{{"dataList", JsonRecord::WriteList(v.dataList)}};
}

void from_json(const OrderedJson& j, MusicItemDataList& v) {
    JsonRecord::RequireObject(j, "music list");
    JsonRecord::Read(j, "dataList", v.dataList);
}
