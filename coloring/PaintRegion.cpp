#include "coloring/PaintRegion.h"

#include "coloring/JsonField.h"

void to_json(nlohmann::ordered_json& j, const PaintRegion& p) {
    j = nlohmann::ordered_json{{"PaintPointFile", p.PaintPointFile},
                               {"X", p.X},
                               {"Y", p.Y},
                               {"Width", p.Width},
                               {"Height", p.Height},
                               {"r", p.r},
                               {"g", p.g},
                               {"b", p.b}};
}

void from_json(const nlohmann::ordered_json& j, PaintRegion& p) {
    JsonField::Read(j, "PaintPointFile", p.PaintPointFile);
    JsonField::Read(j, "X", p.X);
    JsonField::Read(j, "Y", p.Y);
    JsonField::Read(j, "Width", p.Width);
    JsonField::Read(j, "Height", p.Height);
    JsonField::Read(j, "r", p.r);
    JsonField::Read(j, "g", p.g);
    JsonField::Read(j, "b", p.b);
}
