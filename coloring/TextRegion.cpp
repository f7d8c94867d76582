#include "coloring/TextRegion.h"

#include "coloring/JsonField.h"

std::pair<float, float> TextRegion::GetCenter() const {
    return {static_cast<float>(x + width / 2), static_cast<float>(y + height / 2)};
}

Color32 TextRegion::GetColor() const {
    return Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
}

void to_json(nlohmann::ordered_json& j, const TextRegion& t) {
    j = nlohmann::ordered_json{{"index", t.index}, {"x", t.x},           {"y", t.y},
                               {"width", t.width}, {"height", t.height}, {"valid", t.valid},
                               {"r", t.r},         {"g", t.g},           {"b", t.b}};
}

void from_json(const nlohmann::ordered_json& j, TextRegion& t) {
    JsonField::Read(j, "index", t.index);
    JsonField::Read(j, "x", t.x);
    JsonField::Read(j, "y", t.y);
    JsonField::Read(j, "width", t.width);
    JsonField::Read(j, "height", t.height);
    JsonField::Read(j, "valid", t.valid);
    JsonField::Read(j, "r", t.r);
    JsonField::Read(j, "g", t.g);
    JsonField::Read(j, "b", t.b);
}
