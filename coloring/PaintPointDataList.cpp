#include "coloring/PaintPointDataList.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "paint point list",
    JsonInts::CutFraction,
    JsonField{"dataList", &PaintPointDataList::dataList},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const PaintPointDataList& v) {
    FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, PaintPointDataList& v) {
    FIELDS.Read(j, v);
}
