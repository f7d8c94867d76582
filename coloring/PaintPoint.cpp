#include "coloring/PaintPoint.h"

#include "coloring/JsonField.h"

void to_json(nlohmann::ordered_json& j, const PaintPoint& p) {
    j = nlohmann::ordered_json{{"X", p.X}, {"Y", p.Y}};
}

void from_json(const nlohmann::ordered_json& j, PaintPoint& p) {
    JsonField::Read(j, "X", p.X);
    JsonField::Read(j, "Y", p.Y);
}
