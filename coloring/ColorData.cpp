#include "coloring/ColorData.h"

#include "engine/storage/JsonFieldTable.h"

Color ColorData::GetColor() const {
    return Color(Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255));
}

namespace {
constexpr JsonFieldTable COLOR_DATA_FIELDS{
    "palette color",
    JsonInts::CutFraction,
    JsonField{"r", &ColorData::r},
    JsonField{"g", &ColorData::g},
    JsonField{"b", &ColorData::b},
    JsonField{"index", &ColorData::index},
    JsonField{"regions", &ColorData::regions},
    JsonField{"minR", &ColorData::minR},
    JsonField{"maxR", &ColorData::maxR},
    JsonField{"minG", &ColorData::minG},
    JsonField{"maxG", &ColorData::maxG},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const ColorData& v) {
    COLOR_DATA_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, ColorData& v) {
    COLOR_DATA_FIELDS.Read(j, v);
}
