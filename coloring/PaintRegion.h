// One painted region in the generator's export: where its pixels are listed and its key color.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct PaintRegion {
    std::string PaintPointFile; // path of the region's point file, used as given
    int X = 0;                  // bounding box, Y from the top
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int r = 0; // key color, 0..255
    int g = 0;
    int b = 0;
};

void to_json(nlohmann::ordered_json& j, const PaintRegion& region);
void from_json(const nlohmann::ordered_json& j, PaintRegion& region);
