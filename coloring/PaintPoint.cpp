#include "coloring/PaintPoint.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable PAINT_POINT_FIELDS{
    "paint point",
    JsonInts::CutFraction,
    JsonField{"X", &PaintPoint::X},
    JsonField{"Y", &PaintPoint::Y},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const PaintPoint& v) {
    PAINT_POINT_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, PaintPoint& v) {
    PAINT_POINT_FIELDS.Read(j, v);
}
