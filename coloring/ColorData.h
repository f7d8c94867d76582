// One palette color of a numbered-region picture with the regions painted in it.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "coloring/TextRegion.h"
#include "engine/core/Color.h"

struct ColorData {
    int r = 0; // painted color, 0..255
    int g = 0;
    int b = 0;
    int index = 0; // the color's number shown to the user
    std::vector<TextRegion> regions;
    int minR = 0; // bounds of the red and green channels of the regions' key colors, 0..255
    int maxR = 0;
    int minG = 0;
    int maxG = 0;

    // The painted color, opaque, as floats.
    Color GetColor() const;
};

void to_json(nlohmann::ordered_json& j, const ColorData& data);
void from_json(const nlohmann::ordered_json& j, ColorData& data);
