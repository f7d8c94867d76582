// One palette color in the generator's export with the regions painted in it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "coloring/PaintRegion.h"

struct PaintData {
    std::string ColorCode;
    int ColorIndex = 0;
    int minR = 0;
    int maxR = 0;
    int minG = 0;
    int maxG = 0;
    std::vector<PaintRegion> PaintRegions;
};

void to_json(nlohmann::ordered_json& j, const PaintData& data);
void from_json(const nlohmann::ordered_json& j, PaintData& data);
