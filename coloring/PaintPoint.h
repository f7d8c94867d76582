// One pixel of a painted region in the generator's export; Y counted from the top.
#pragma once

#include <nlohmann/json.hpp>

struct PaintPoint {
    int X = 0;
    int Y = 0;
};

void to_json(nlohmann::ordered_json& j, const PaintPoint& point);
void from_json(const nlohmann::ordered_json& j, PaintPoint& point);
