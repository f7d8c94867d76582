#include "coloring/PaintData.h"

#include "coloring/JsonField.h"

void to_json(nlohmann::ordered_json& j, const PaintData& d) {
    j = nlohmann::ordered_json{{"ColorCode", d.ColorCode},
                               {"ColorIndex", d.ColorIndex},
                               {"minR", d.minR},
                               {"maxR", d.maxR},
                               {"minG", d.minG},
                               {"maxG", d.maxG},
                               {"PaintRegions", d.PaintRegions}};
}

void from_json(const nlohmann::ordered_json& j, PaintData& d) {
    JsonField::Read(j, "ColorCode", d.ColorCode);
    JsonField::Read(j, "ColorIndex", d.ColorIndex);
    JsonField::Read(j, "minR", d.minR);
    JsonField::Read(j, "maxR", d.maxR);
    JsonField::Read(j, "minG", d.minG);
    JsonField::Read(j, "maxG", d.maxG);
    JsonField::Read(j, "PaintRegions", d.PaintRegions);
}
