#include "coloring/TextRegion.h"

#include "engine/storage/JsonFieldTable.h"

std::pair<float, float> TextRegion::GetCenter() const {
    return {static_cast<float>(x + width / 2), static_cast<float>(y + height / 2)};
}

Color32 TextRegion::GetColor() const {
    return Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
}

namespace {
constexpr JsonFieldTable TEXT_REGION_FIELDS{
    "region",
    JsonInts::CutFraction,
    JsonField{"index", &TextRegion::index},
    JsonField{"x", &TextRegion::x},
    JsonField{"y", &TextRegion::y},
    JsonField{"width", &TextRegion::width},
    JsonField{"height", &TextRegion::height},
    JsonField{"valid", &TextRegion::valid},
    JsonField{"r", &TextRegion::r},
    JsonField{"g", &TextRegion::g},
    JsonField{"b", &TextRegion::b},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const TextRegion& v) {
    TEXT_REGION_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, TextRegion& v) {
    TEXT_REGION_FIELDS.Read(j, v);
}
