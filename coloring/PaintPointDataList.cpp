#include "coloring/PaintPointDataList.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable PAINT_POINT_DATA_LIST_FIELDS{
    "paint point list",
    JsonInts::CutFraction,
    JsonField{"dataList", &PaintPointDataList::dataList},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const PaintPointDataList& v) {
    PAINT_POINT_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, PaintPointDataList& v) {
    PAINT_POINT_DATA_LIST_FIELDS.Read(j, v);
}
