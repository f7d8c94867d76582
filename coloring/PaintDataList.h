// The generator's export of painted regions ("PAINTDATA.txt" holds the bare array of dataList).
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "coloring/PaintData.h"

struct PaintDataList {
    std::vector<PaintData> dataList;
};

void to_json(nlohmann::ordered_json& j, const PaintDataList& list);
void from_json(const nlohmann::ordered_json& j, PaintDataList& list);
