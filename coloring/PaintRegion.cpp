#include "coloring/PaintRegion.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable PAINT_REGION_FIELDS{
    "paint region",
    JsonInts::CutFraction,
    JsonField{"PaintPointFile", &PaintRegion::PaintPointFile},
    JsonField{"X", &PaintRegion::X},
    JsonField{"Y", &PaintRegion::Y},
    JsonField{"Width", &PaintRegion::Width},
    JsonField{"Height", &PaintRegion::Height},
    JsonField{"r", &PaintRegion::r},
    JsonField{"g", &PaintRegion::g},
    JsonField{"b", &PaintRegion::b},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const PaintRegion& v) {
    PAINT_REGION_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, PaintRegion& v) {
    PAINT_REGION_FIELDS.Read(j, v);
}
