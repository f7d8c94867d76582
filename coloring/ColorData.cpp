#include "coloring/ColorData.h"

#include "coloring/JsonField.h"

Color ColorData::GetColor() const {
    return Color(Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255));
}

void to_json(nlohmann::ordered_json& j, const ColorData& d) {
    j = nlohmann::ordered_json{
        {"r", d.r},       {"g", d.g},       {"b", d.b},       {"index", d.index}, {"regions", d.regions},
        {"minR", d.minR}, {"maxR", d.maxR}, {"minG", d.minG}, {"maxG", d.maxG}};
}

void from_json(const nlohmann::ordered_json& j, ColorData& d) {
    JsonField::Read(j, "r", d.r);
    JsonField::Read(j, "g", d.g);
    JsonField::Read(j, "b", d.b);
    JsonField::Read(j, "index", d.index);
    JsonField::Read(j, "regions", d.regions);
    JsonField::Read(j, "minR", d.minR);
    JsonField::Read(j, "maxR", d.maxR);
    JsonField::Read(j, "minG", d.minG);
    JsonField::Read(j, "maxG", d.maxG);
}
