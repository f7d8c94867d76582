#include "coloring/PaintDataList.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable PAINT_DATA_LIST_FIELDS{
    "paint list",
    JsonInts::CutFraction,
    JsonField{"dataList", &PaintDataList::dataList},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const PaintDataList& v) {
    PAINT_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, PaintDataList& v) {
    PAINT_DATA_LIST_FIELDS.Read(j, v);
}
