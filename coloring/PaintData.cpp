#include "coloring/PaintData.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable PAINT_DATA_FIELDS{
    "paint color",
    JsonInts::CutFraction,
    JsonField{"ColorCode", &PaintData::ColorCode},
    JsonField{"ColorIndex", &PaintData::ColorIndex},
    JsonField{"minR", &PaintData::minR},
    JsonField{"maxR", &PaintData::maxR},
    JsonField{"minG", &PaintData::minG},
    JsonField{"maxG", &PaintData::maxG},
    JsonField{"PaintRegions", &PaintData::PaintRegions},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const PaintData& v) {
    PAINT_DATA_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, PaintData& v) {
    PAINT_DATA_FIELDS.Read(j, v);
}
