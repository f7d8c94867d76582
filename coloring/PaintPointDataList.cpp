#include "coloring/PaintPointDataList.h"

#include "coloring/JsonField.h"

void to_json(nlohmann::ordered_json& j, const PaintPointDataList& list) {
    j = nlohmann::ordered_json{{"dataList", list.dataList}};
}

void from_json(const nlohmann::ordered_json& j, PaintPointDataList& list) {
    JsonField::Read(j, "dataList", list.dataList);
}
