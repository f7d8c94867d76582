#include "coloring/PaintPoint.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "paint point",
    JsonInts::CutFraction,
    JsonField{"X", &PaintPoint::X},
    JsonField{"Y", &PaintPoint::Y},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const PaintPoint& v) {
    FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, PaintPoint& v) {
    FIELDS.Read(j, v);
}
