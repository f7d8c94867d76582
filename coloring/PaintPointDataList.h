// The pixels of one painted region, as the generator reads them from a region's point file.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "coloring/PaintPoint.h"

struct PaintPointDataList {
    std::vector<PaintPoint> dataList;
};

void to_json(nlohmann::ordered_json& j, const PaintPointDataList& list);
void from_json(const nlohmann::ordered_json& j, PaintPointDataList& list);
