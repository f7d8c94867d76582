// One row of a picture's wall map: the columns of that texture row that belong to the line art.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

struct Wall {
    int row = 0;              // texture row, 0 = bottom
    std::vector<int> columns; // wall columns of the row; order free, duplicates harmless
};

void to_json(nlohmann::ordered_json& j, const Wall& wall);
void from_json(const nlohmann::ordered_json& j, Wall& wall);
