#include "coloring/PaintDataList.h"

#include "coloring/JsonField.h"

void to_json(nlohmann::ordered_json& j, const PaintDataList& list) {
    j = nlohmann::ordered_json{{"dataList", list.dataList}};
}

void from_json(const nlohmann::ordered_json& j, PaintDataList& list) {
    JsonField::Read(j, "dataList", list.dataList);
}
