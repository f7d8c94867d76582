#include "coloring/PaintDataList.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "paint list",
    JsonInts::CutFraction,
    JsonField{"dataList", &PaintDataList::dataList},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const PaintDataList& v) {
    FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, PaintDataList& v) {
    FIELDS.Read(j, v);
}
